// Cost of one "get <map> eq <key>" through the command dispatcher on a map of
// 1,000,000 i64 keys, against a bare std::map::find on the same keys in the
// same order. The dispatcher's share is everything around the tree search:
// splitting the command, the database lock, finding the container, the type
// dispatch, reading the key and writing the answer column.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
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

constexpr std::int64_t key_count = 1'000'000;
constexpr std::size_t probe_count = 1 << 16;
constexpr std::uint64_t seed = 20261216;

// The stored keys: spread over the i64 range so the numerals vary in length.
std::int64_t key_at(std::int64_t i) { return (i * 2'654'435'761LL) - 1'000'000'000'000LL; }

// Indexes of the keys looked up, in a fixed random order.
const std::vector<std::int64_t>& probes() {
    static const std::vector<std::int64_t> order = [] {
        std::mt19937_64 rng(seed);
        std::uniform_int_distribution<std::int64_t> pick(0, key_count - 1);
        std::vector<std::int64_t> out(probe_count);
        for (auto& i : out) i = pick(rng);
        return out;
    }();
    return order;
}

void get_eq_through_dispatcher(benchmark::State& state) {
    database db;
    const std::string create = "create map i64 i64 m";
    orin::result_set created;
    if (!command_dispatcher(db, create.data(), create.size(), created)) {
        state.SkipWithError("create failed");
        return;
    }
    auto& map = static_cast<adt<std::int64_t, std::int64_t>&>(*db.container_at(0));
    for (std::int64_t i = 0; i < key_count; ++i) map.ins_plain(key_at(i), i);

    std::vector<std::string> commands;
    commands.reserve(probe_count);
    for (std::int64_t i : probes()) commands.push_back("get 0 eq " + std::to_string(key_at(i)));

    std::size_t next = 0;
    benchmark::IterationCount found = 0;
    for (auto _ : state) {
        const std::string& command = commands[next];
        next = (next + 1) & (probe_count - 1);
        orin::result_set answer;
        found += command_dispatcher(db, command.data(), command.size(), answer) && answer.count == 1;
        benchmark::DoNotOptimize(answer.columns);
    }
    if (found != state.iterations()) state.SkipWithError("a stored key was not found");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(get_eq_through_dispatcher);

void bare_std_map_find(benchmark::State& state) {
    std::map<std::int64_t, std::int64_t> map;
    for (std::int64_t i = 0; i < key_count; ++i) map.emplace(key_at(i), i);
    std::vector<std::int64_t> keys;
    keys.reserve(probe_count);
    for (std::int64_t i : probes()) keys.push_back(key_at(i));

    std::size_t next = 0;
    benchmark::IterationCount found = 0;
    for (auto _ : state) {
        const auto it = map.find(keys[next]);
        next = (next + 1) & (probe_count - 1);
        found += it != map.end();
        benchmark::DoNotOptimize(it);
    }
    if (found != state.iterations()) state.SkipWithError("a stored key was not found");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(bare_std_map_find);

}  // namespace
