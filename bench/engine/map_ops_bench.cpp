// Cost of one command through the command dispatcher on a map of 1,000,000
// i64 keys, against a bare std::map doing the same work on the same keys in
// the same order: ins of a new key, get eq, get value, set value, del eq.
// The dispatcher's share is everything around the tree work: splitting the
// command, the database and container locks, finding the container, the
// type dispatch, reading the arguments and writing the answer column.
// After the runs, a table prints each operation's time beside std::map's and
// their ratio.
//
// ins and del change the map: every probe_count operations the timer stops
// and the keys just inserted (deleted) are deleted (inserted) again, so the
// map stays at 1,000,000 keys.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/engine/spread_keys.h"
#include "containers/adt.h"
#include "core/result_set.h"
#include "engine/command_dispatcher.h"
#include "engine/database.h"

namespace {

using orin::db::nosql::nosql_db::adt;
using orin::db::nosql::nosql_db::command_dispatcher;
using orin::db::nosql::nosql_db::database;

constexpr std::int64_t key_count = vyr_bench::spread_key_count;
constexpr std::size_t probe_count = 1 << 16;
constexpr std::uint64_t seed = 20261216;

// The stored keys (bench/engine/spread_keys.h); key_at(i) + 1 is never stored.
std::int64_t key_at(std::int64_t i) { return vyr_bench::spread_key(i); }

// Indexes of the stored keys probed, in a fixed random order, each once.
const std::vector<std::int64_t>& probes() {
    static const std::vector<std::int64_t> order = vyr_bench::shuffled_indexes(probe_count, seed);
    return order;
}

enum class op { ins, get_eq, get_value, set_value, del_eq };
constexpr const char* op_names[] = {"ins", "get eq", "get value", "set value", "del eq"};
constexpr int op_count = 5;

// Nanoseconds per operation of the last run of each benchmark, for the table.
double engine_ns[op_count];
double std_map_ns[op_count];

// The key operated on by the n-th command of an op: for ins a new key
// beside a stored one (so inserts land all over the tree), a stored key
// otherwise.
std::int64_t key_for(op o, std::size_t n) { return key_at(probes()[n]) + (o == op::ins ? 1 : 0); }

std::string command_for(op o, std::size_t n) {
    const std::string key = std::to_string(key_for(o, n));
    switch (o) {
        case op::ins: return "ins 0 " + key + " " + std::to_string(n);
        case op::get_eq: return "get 0 eq " + key;
        case op::get_value: return "get 0 value " + key;
        case op::set_value: return "set 0 value " + key + " " + std::to_string(n);
        case op::del_eq: return "del 0 eq " + key;
    }
    return {};
}

database& filled_database() {
    static database* db = [] {
        auto* made = new database;
        const std::string create = "create map i64 i64 m";
        orin::result_set created;
        if (!command_dispatcher(*made, create.data(), create.size(), created)) std::abort();
        auto& map = static_cast<adt<std::int64_t, std::int64_t>&>(*made->container_at(0));
        for (std::int64_t i = 0; i < key_count; ++i) map.ins_plain(key_at(i), i);
        return made;
    }();
    return *db;
}

std::map<std::int64_t, std::int64_t>& filled_std_map() {
    static auto* map = [] {
        auto* made = new std::map<std::int64_t, std::int64_t>;
        for (std::int64_t i = 0; i < key_count; ++i) made->emplace(key_at(i), i);
        return made;
    }();
    return *map;
}

// Undoes a batch of ins (or del) commands so the map is as before.
void undo_batch(database& db, op o) {
    orin::result_set answer;
    for (std::size_t n = 0; n < probe_count; ++n) {
        const std::string key = std::to_string(key_for(o, n));
        const std::string command = o == op::ins ? "del 0 eq " + key : "ins 0 " + key + " " + std::to_string(n);
        answer.destroy();
        command_dispatcher(db, command.data(), command.size(), answer);
    }
}

void through_dispatcher(benchmark::State& state, op o) {
    database& db = filled_database();
    std::vector<std::string> commands;
    commands.reserve(probe_count);
    for (std::size_t n = 0; n < probe_count; ++n) commands.push_back(command_for(o, n));

    std::size_t next = 0;
    benchmark::IterationCount refused = 0;
    const auto start = std::chrono::steady_clock::now();
    auto paused = std::chrono::steady_clock::duration::zero();
    for (auto _ : state) {
        const std::string& command = commands[next];
        orin::result_set answer;
        refused += !command_dispatcher(db, command.data(), command.size(), answer);
        benchmark::DoNotOptimize(answer.columns);
        if (++next == probe_count) {
            next = 0;
            if (o == op::ins || o == op::del_eq) {
                state.PauseTiming();
                const auto pause_start = std::chrono::steady_clock::now();
                undo_batch(db, o);
                paused += std::chrono::steady_clock::now() - pause_start;
                state.ResumeTiming();
            }
        }
    }
    const auto elapsed = std::chrono::steady_clock::now() - start - paused;
    if (o == op::ins || o == op::del_eq) {
        // Put back the partial batch too, so the next benchmark sees the same map.
        orin::result_set answer;
        for (std::size_t n = 0; n < next; ++n) {
            const std::string key = std::to_string(key_for(o, n));
            const std::string command = o == op::ins ? "del 0 eq " + key : "ins 0 " + key + " " + std::to_string(n);
            answer.destroy();
            command_dispatcher(db, command.data(), command.size(), answer);
        }
    }
    if (refused != 0) state.SkipWithError("a command was refused");
    state.SetItemsProcessed(state.iterations());
    engine_ns[static_cast<int>(o)] =
        std::chrono::duration<double, std::nano>(elapsed).count() / static_cast<double>(state.iterations());
}

void bare_std_map(benchmark::State& state, op o) {
    auto& map = filled_std_map();
    std::vector<std::int64_t> keys;
    keys.reserve(probe_count);
    for (std::size_t n = 0; n < probe_count; ++n) keys.push_back(key_for(o, n));

    std::size_t next = 0;
    benchmark::IterationCount missed = 0;
    const auto start = std::chrono::steady_clock::now();
    auto paused = std::chrono::steady_clock::duration::zero();
    for (auto _ : state) {
        const std::int64_t key = keys[next];
        switch (o) {
            case op::ins: missed += !map.emplace(key, static_cast<std::int64_t>(next)).second; break;
            case op::get_eq: {
                const auto it = map.find(key);
                missed += it == map.end();
                benchmark::DoNotOptimize(it);
                break;
            }
            case op::get_value: {
                const auto it = map.find(key);
                missed += it == map.end();
                if (it != map.end()) benchmark::DoNotOptimize(it->second);
                break;
            }
            case op::set_value: {
                const auto it = map.find(key);
                missed += it == map.end();
                if (it != map.end()) it->second = static_cast<std::int64_t>(next);
                break;
            }
            case op::del_eq: missed += map.erase(key) != 1; break;
        }
        if (++next == probe_count) {
            next = 0;
            if (o == op::ins || o == op::del_eq) {
                state.PauseTiming();
                const auto pause_start = std::chrono::steady_clock::now();
                for (std::size_t n = 0; n < probe_count; ++n) {
                    if (o == op::ins) map.erase(keys[n]);
                    else map.emplace(keys[n], static_cast<std::int64_t>(n));
                }
                paused += std::chrono::steady_clock::now() - pause_start;
                state.ResumeTiming();
            }
        }
    }
    const auto elapsed = std::chrono::steady_clock::now() - start - paused;
    for (std::size_t n = 0; n < next && (o == op::ins || o == op::del_eq); ++n) {
        if (o == op::ins) map.erase(keys[n]);
        else map.emplace(keys[n], static_cast<std::int64_t>(n));
    }
    if (missed != 0) state.SkipWithError("std::map missed a key");
    state.SetItemsProcessed(state.iterations());
    std_map_ns[static_cast<int>(o)] =
        std::chrono::duration<double, std::nano>(elapsed).count() / static_cast<double>(state.iterations());
}

BENCHMARK_CAPTURE(through_dispatcher, ins, op::ins);
BENCHMARK_CAPTURE(bare_std_map, ins, op::ins);
BENCHMARK_CAPTURE(through_dispatcher, get_eq, op::get_eq);
BENCHMARK_CAPTURE(bare_std_map, get_eq, op::get_eq);
BENCHMARK_CAPTURE(through_dispatcher, get_value, op::get_value);
BENCHMARK_CAPTURE(bare_std_map, get_value, op::get_value);
BENCHMARK_CAPTURE(through_dispatcher, set_value, op::set_value);
BENCHMARK_CAPTURE(bare_std_map, set_value, op::set_value);
BENCHMARK_CAPTURE(through_dispatcher, del_eq, op::del_eq);
BENCHMARK_CAPTURE(bare_std_map, del_eq, op::del_eq);

void print_ratios() {
    std::printf("\n%-10s %14s %14s %8s\n", "operation", "dispatcher ns", "std::map ns", "ratio");
    for (int o = 0; o < op_count; ++o) {
        if (engine_ns[o] == 0 || std_map_ns[o] == 0) continue;  // filtered out
        std::printf("%-10s %14.1f %14.1f %7.2fx\n", op_names[o], engine_ns[o], std_map_ns[o],
                    engine_ns[o] / std_map_ns[o]);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    print_ratios();
    return 0;
}
