// Walks of a huge, sparsely used hashtable: backup and "get all" of a
// table of 2^31 slots holding 1,000 keys spread over its whole range. The
// time should follow the stored keys, not the declared slot count.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/result_set.h"
#include "engine/command_dispatcher.h"
#include "engine/database.h"
#include "engine/database_file.h"

namespace {

namespace nosql = orin::db::nosql::nosql_db;

constexpr std::uint64_t slot_count = std::uint64_t{1} << 31;
constexpr std::uint64_t stored_keys = 1000;

bool run(nosql::database& db, const std::string& command) {
    orin::result_set answer;
    return nosql::command_dispatcher(db, command.data(), command.size(), answer);
}

// One database for every case: vkey 0 is the table, keys spaced evenly.
// Null (and the case skipped) when the machine cannot hold the table.
nosql::database* sparse_table(benchmark::State& state) {
    static nosql::database* db = [] {
        auto* made = new nosql::database;
        if (!run(*made, "create hashtable u32 " + std::to_string(slot_count))) return made;
        for (std::uint64_t i = 0; i < stored_keys; ++i) {
            run(*made, "ins 0 " + std::to_string(i * (slot_count / stored_keys)));
        }
        return made;
    }();
    if (db->container_count() == 1) return db;
    state.SkipWithError("the table could not be created");
    return nullptr;
}

void sparse_table_backup(benchmark::State& state) {
    nosql::database* db = sparse_table(state);
    if (db == nullptr) return;
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        std::string file;
        nosql::put_database_file(*db, file);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(sparse_table_backup)->Unit(benchmark::kMillisecond);

void sparse_table_get_all(benchmark::State& state) {
    nosql::database* db = sparse_table(state);
    if (db == nullptr) return;
    std::uint64_t rows = 0;
    for (auto _ : state) {
        orin::result_set answer;
        nosql::command_dispatcher(*db, "get 0 all", 9, answer);
        rows = answer.count == 0 ? 0 : answer.columns[0].row_count();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(sparse_table_get_all)->Unit(benchmark::kMillisecond);

}  // namespace
