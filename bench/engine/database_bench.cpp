// Cost of the database's start-up state: building it (the container table
// and the full list of free vkeys) and clearing it back to that state. The
// same list built as a core linked_list, one node per allocation, is
// measured beside it for comparison.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/linked_list.h"
#include "engine/database.h"

namespace {

using orin::db::nosql::nosql_db::database;

void build_database(benchmark::State& state) {
    for (auto _ : state) {
        database db;
        benchmark::DoNotOptimize(db.container_count());
    }
}
BENCHMARK(build_database)->Unit(benchmark::kMillisecond);

void clear_database(benchmark::State& state) {
    database db;
    for (auto _ : state) {
        db.clear();
        benchmark::DoNotOptimize(db.container_count());
    }
}
BENCHMARK(clear_database)->Unit(benchmark::kMillisecond);

void fill_and_free_linked_list(benchmark::State& state) {
    for (auto _ : state) {
        orin::linked_list<std::uint64_t> list;
        for (std::uint64_t vkey = 0; vkey < database::slot_count; ++vkey) list.push_back(vkey);
        benchmark::DoNotOptimize(list.count);
    }
}
BENCHMARK(fill_and_free_linked_list)->Unit(benchmark::kMillisecond);

}  // namespace
