// Throughput of "get <map> eq <key>" through the command dispatcher with 1,
// 2, 4 and 8 threads: all threads on one map, and each thread on a map of
// its own (8 maps), with maps of 10,000 and of 125,000 keys (the argument).
// Every command takes the database lock shared and the map's lock shared,
// so the figures show whether readers on separate cores slow each other
// down. items_per_second is the total over all threads.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "containers/adt.h"
#include "core/result_set.h"
#include "engine/command_dispatcher.h"
#include "engine/database.h"

namespace {

using orin::db::nosql::nosql_db::adt;
using orin::db::nosql::nosql_db::command_dispatcher;
using orin::db::nosql::nosql_db::database;

constexpr int map_count = 8;
constexpr std::int64_t map_sizes[] = {10'000, 125'000};
constexpr std::size_t probe_count = 1 << 14;

std::int64_t key_at(std::int64_t i) { return i * 7919 - 500'000'000; }

// For each map size, eight maps of that many i64 keys: vkeys 0..7 hold
// 10,000 keys, vkeys 8..15 hold 125,000.
database& filled_database() {
    static database* db = [] {
        auto* made = new database;
        std::uint64_t vkey = 0;
        for (const std::int64_t keys : map_sizes) {
            for (int m = 0; m < map_count; ++m, ++vkey) {
                const std::string create = "create map i64 i64";
                orin::result_set created;
                if (!command_dispatcher(*made, create.data(), create.size(), created)) std::abort();
                auto& map = static_cast<adt<std::int64_t, std::int64_t>&>(*made->container_at(vkey));
                for (std::int64_t i = 0; i < keys; ++i) map.ins_plain(key_at(i), i);
            }
        }
        return made;
    }();
    return *db;
}

// The commands of one thread on map `vkey` of `keys` keys, over a seeded
// random key order.
std::vector<std::string> commands_on(int vkey, std::int64_t keys, int thread) {
    std::mt19937_64 random(1000 + thread);
    std::uniform_int_distribution<std::int64_t> pick(0, keys - 1);
    std::vector<std::string> commands(probe_count);
    for (std::string& command : commands) {
        command = "get " + std::to_string(vkey) + " eq " + std::to_string(key_at(pick(random)));
    }
    return commands;
}

void get_eq_threads(benchmark::State& state, bool separate_maps) {
    database& db = filled_database();
    const int thread = state.thread_index();
    const std::int64_t keys = state.range(0);
    const int first_vkey = keys == map_sizes[0] ? 0 : map_count;
    const std::vector<std::string> commands =
        commands_on(first_vkey + (separate_maps ? thread % map_count : 0), keys, thread);
    std::size_t next = 0;
    benchmark::IterationCount found = 0;
    for (auto _ : state) {
        const std::string& command = commands[next];
        next = (next + 1) & (probe_count - 1);
        orin::result_set answer;
        found += command_dispatcher(db, command.data(), command.size(), answer) && answer.count != 0;
    }
    if (found != state.iterations()) state.SkipWithError("a stored key was not found");
    state.SetItemsProcessed(state.iterations());
}

void get_eq_one_map(benchmark::State& state) { get_eq_threads(state, false); }
void get_eq_separate_maps(benchmark::State& state) { get_eq_threads(state, true); }

BENCHMARK(get_eq_one_map)->Arg(map_sizes[0])->Arg(map_sizes[1])->ThreadRange(1, 8)->UseRealTime()->MinTime(1.0);
BENCHMARK(get_eq_separate_maps)->Arg(map_sizes[0])->Arg(map_sizes[1])->ThreadRange(1, 8)->UseRealTime()->MinTime(1.0);

}  // namespace
