// One get through the binary engine (a record run by run_binary_command)
// against the same get through the text engine (a command text run by the
// command dispatcher), on a map of 1,000,000 i64 keys to i64 values in each:
// get value_of and get eq of stored keys, probed in one fixed random order
// ("spread": each lookup walks a cold path of the tree), and the same gets
// of one key over and over ("one key": the tree's path stays cached, so the
// time is the command's own cost). Both engines pay the database and
// container locks, the type dispatch and the answer column; the binary
// engine reads fixed-width parameters where the text engine splits and
// parses text. After the runs, a table prints each get's CPU time per
// command in both engines and their ratio (text / binary).
#include <benchmark/benchmark.h>

#include <ctime>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/engine/spread_keys.h"
#include "binengine/bin_database.h"
#include "binengine/command_encoders.h"
#include "binengine/command_handlers.h"
#include "containers/adt.h"
#include "core/result_set.h"
#include "engine/command_dispatcher.h"
#include "engine/database.h"

namespace {

using orin::db::nosql::bin_database;
using orin::db::nosql::cmd_type;
using orin::db::nosql::param_text;
using orin::db::nosql::type_code;
using orin::db::nosql::nosql_db::adt;
using orin::db::nosql::nosql_db::command_dispatcher;
using text_database = orin::db::nosql::nosql_db::database;
using i64_map = adt<std::int64_t, std::int64_t>;

constexpr std::size_t probe_count = 1 << 16;
constexpr std::uint64_t seed = 20261217;

// The stored keys probed, in a fixed random order (bench/engine/spread_keys.h).
const std::vector<std::int64_t>& probes() {
    static const std::vector<std::int64_t> keys = [] {
        std::vector<std::int64_t> out = vyr_bench::shuffled_indexes(probe_count, seed);
        for (std::int64_t& key : out) key = vyr_bench::spread_key(key);
        return out;
    }();
    return keys;
}

void fill(i64_map& map) {
    for (std::int64_t i = 0; i < vyr_bench::spread_key_count; ++i) map.ins_plain(vyr_bench::spread_key(i), i);
}

bin_database& binary_database() {
    static bin_database* db = [] {
        auto* made = new bin_database;
        std::string create;
        orin::db::nosql::encode_create(7, static_cast<std::uint8_t>(type_code::i64),
                                       static_cast<std::uint8_t>(type_code::i64), 0, false, create);
        orin::result_set created;
        if (!orin::db::nosql::run_binary_command(*made, reinterpret_cast<const std::uint8_t*>(create.data()),
                                                 create.size(), created)) {
            std::abort();
        }
        fill(static_cast<i64_map&>(*made->container_at(0)));
        return made;
    }();
    return *db;
}

text_database& text_engine_database() {
    static text_database* db = [] {
        auto* made = new text_database;
        const std::string create = "create map i64 i64";
        orin::result_set created;
        if (!command_dispatcher(*made, create.data(), create.size(), created)) std::abort();
        fill(static_cast<i64_map&>(*made->container_at(0)));
        return made;
    }();
    return *db;
}

constexpr int get_count = 2;
constexpr cmd_type gets[get_count] = {cmd_type::value_of, cmd_type::eq};
constexpr const char* get_words[get_count] = {"value", "eq"};
// By get and by whether the keys are spread (0) or one (1).
double binary_ns[get_count][2];
double text_ns[get_count][2];

// The keys a run probes: the spread probes, or the first of them repeated.
std::vector<std::int64_t> keys_of(bool one_key) {
    return one_key ? std::vector<std::int64_t>(probe_count, probes()[0]) : probes();
}

double thread_cpu_ns() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

template <typename Run>
void time_gets(benchmark::State& state, const std::vector<std::string>& commands, double& ns, Run&& run_one) {
    std::size_t next = 0;
    benchmark::IterationCount refused = 0;
    const double start = thread_cpu_ns();
    for (auto _ : state) {
        orin::result_set answer;
        refused += !run_one(commands[next], answer);
        benchmark::DoNotOptimize(answer.columns);
        if (++next == commands.size()) next = 0;
    }
    const double elapsed = thread_cpu_ns() - start;
    if (refused != 0) state.SkipWithError("a get was refused");
    state.SetItemsProcessed(state.iterations());
    ns = elapsed / static_cast<double>(state.iterations());
}

void binary_get(benchmark::State& state, int g, bool one_key) {
    bin_database& db = binary_database();
    std::vector<std::string> records;
    for (std::int64_t key : keys_of(one_key)) {
        const std::string text = std::to_string(key);
        std::string record;
        orin::db::nosql::encode_get(static_cast<std::uint8_t>(gets[g]), 0,
                                    param_text{static_cast<std::uint8_t>(type_code::i64), text}, {}, false, record);
        records.push_back(record);
    }
    time_gets(state, records, binary_ns[g][one_key], [&db](const std::string& record, orin::result_set& answer) {
        return orin::db::nosql::run_binary_command(db, reinterpret_cast<const std::uint8_t*>(record.data()),
                                                   record.size(), answer);
    });
}

void text_get(benchmark::State& state, int g, bool one_key) {
    text_database& db = text_engine_database();
    std::vector<std::string> commands;
    for (std::int64_t key : keys_of(one_key)) {
        commands.push_back(std::string("get 0 ") + get_words[g] + " " + std::to_string(key));
    }
    time_gets(state, commands, text_ns[g][one_key], [&db](const std::string& command, orin::result_set& answer) {
        return command_dispatcher(db, command.data(), command.size(), answer);
    });
}

BENCHMARK_CAPTURE(binary_get, value_of_spread, 0, false);
BENCHMARK_CAPTURE(text_get, value_of_spread, 0, false);
BENCHMARK_CAPTURE(binary_get, eq_spread, 1, false);
BENCHMARK_CAPTURE(text_get, eq_spread, 1, false);
BENCHMARK_CAPTURE(binary_get, value_of_one_key, 0, true);
BENCHMARK_CAPTURE(text_get, value_of_one_key, 0, true);
BENCHMARK_CAPTURE(binary_get, eq_one_key, 1, true);
BENCHMARK_CAPTURE(text_get, eq_one_key, 1, true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%-8s %-7s %12s %12s %8s\n", "get", "keys", "binary ns", "text ns", "ratio");
    for (int g = 0; g < get_count; ++g) {
        for (int one_key = 0; one_key < 2; ++one_key) {
            const double binary = binary_ns[g][one_key];
            const double text = text_ns[g][one_key];
            if (binary > 0 && text > 0) {
                std::printf("%-8s %-7s %12.1f %12.1f %8.2f\n", get_words[g], one_key ? "one" : "spread", binary, text,
                            text / binary);
            }
        }
    }
    return 0;
}
