// Memory per element of a map of 1,000,000 entries: (i64, i64) and
// (16-byte string, i64), in the engine's map container and in std::map.
// The figure is resident bytes: the growth of the process's resident set
// while the map is built (after the allocator has handed freed memory back),
// divided by the entry count. The allocator's own statistics (mallinfo2)
// cover only its main arena and miss blocks placed elsewhere, so they are
// not used. One iteration each: building the map is the measurement.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "containers/adt.h"
#include "core/result_set.h"
#include "core/xstring.h"
#include "engine/command_dispatcher.h"
#include "engine/database.h"

namespace {

using orin::db::nosql::nosql_db::adt;
using orin::db::nosql::nosql_db::command_dispatcher;
using orin::db::nosql::nosql_db::database;

constexpr std::int64_t entry_count = 1'000'000;

std::uint64_t resident_bytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return 0;
    unsigned long long size = 0;
    unsigned long long resident = 0;
    const int read = std::fscanf(statm, "%llu %llu", &size, &resident);
    std::fclose(statm);
    return read == 2 ? resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) : 0;
}


// A 16-byte key per index, distinct for every index.
std::string string_key(std::int64_t i) {
    char text[17];
    std::snprintf(text, sizeof text, "k%015lld", static_cast<long long>(i));
    return std::string(text, 16);
}

// Measures what `build` adds while the returned owner is alive.
template <typename Build>
void measure(benchmark::State& state, Build build) {
    for (auto _ : state) {
        malloc_trim(0);
        const std::uint64_t before = resident_bytes();
        auto owner = build();
        const std::uint64_t after = resident_bytes();
        state.counters["resident_bytes_per_element"] =
            static_cast<double>(after - before) / static_cast<double>(entry_count);
        state.PauseTiming();
        owner.reset();
        malloc_trim(0);
        state.ResumeTiming();
    }
}

// The database is built before the measurement starts: its container table
// and free list are not per-element costs.
template <typename K>
void engine_map(benchmark::State& state, const char* create, K (*key)(std::int64_t)) {
    auto db = std::make_unique<database>();
    orin::result_set created;
    if (!command_dispatcher(*db, create, std::char_traits<char>::length(create), created)) {
        state.SkipWithError("create failed");
        return;
    }
    measure(state, [&] {
        auto& map = static_cast<adt<K, std::int64_t>&>(*db->container_at(0));
        for (std::int64_t i = 0; i < entry_count; ++i) map.ins_plain(key(i), i);
        // Owns nothing: the map is emptied through the database afterwards.
        // Made in place: a temporary's destructor would empty the map before
        // the measurement.
        struct emptier {
            database* db;
            explicit emptier(database* d) : db(d) {}
            emptier(const emptier&) = delete;
            emptier& operator=(const emptier&) = delete;
            ~emptier() {
                orin::result_set answer;
                command_dispatcher(*db, "del 0 all", 9, answer);
            }
        };
        return std::make_unique<emptier>(db.get());
    });
}

std::int64_t int_key(std::int64_t i) { return i * 7919; }
orin::xstr xstr_key(std::int64_t i) {
    orin::xstr key;
    key.assign(string_key(i).c_str());
    return key;
}

void engine_map_i64_i64(benchmark::State& state) { engine_map<std::int64_t>(state, "create map i64 i64 m", int_key); }
void engine_map_string16_i64(benchmark::State& state) {
    engine_map<orin::xstr>(state, "create map string i64 m", xstr_key);
}

void std_map_i64_i64(benchmark::State& state) {
    measure(state, [] {
        auto map = std::make_unique<std::map<std::int64_t, std::int64_t>>();
        for (std::int64_t i = 0; i < entry_count; ++i) map->emplace(int_key(i), i);
        return map;
    });
}

void std_map_string16_i64(benchmark::State& state) {
    measure(state, [] {
        auto map = std::make_unique<std::map<std::string, std::int64_t>>();
        for (std::int64_t i = 0; i < entry_count; ++i) map->emplace(string_key(i), i);
        return map;
    });
}

BENCHMARK(engine_map_i64_i64)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(std_map_i64_i64)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_map_string16_i64)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(std_map_string16_i64)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
