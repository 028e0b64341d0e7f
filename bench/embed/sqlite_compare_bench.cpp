// The embedded engine against SQLite in one program, as a host sees them:
// text commands through libvyr_embed.so's exec (answers read back with the C
// result API and released with del_datas) beside SQLite 3 in memory with
// prepared statements, one transaction per phase. Random distinct i64 keys;
// every answer is checked, and a wrong one fails the benchmark.
//
// phases/<engine>/<keys>: insert every key into an empty map (table), then
// look every key up by "get value", then by "get eq", update every value,
// delete every key; lookups, updates and deletes visit the keys in a
// shuffled order. Each phase's thread CPU time per operation is a counter
// (CPU time: the machine is shared, and one thread does all the work), as is
// the growth of the resident set over the insert phase per element. Three
// repetitions; the table printed at the end holds their medians.
//
// fixed_cost/<engine>: "get "o" eq K" on a map of 100 keys (a 100-row table
// for SQLite): what a command costs besides its tree work. allocs_per_op
// counts the engine's operator new calls per command (SQLite uses its own
// allocator, so it shows 0).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bench/embed/counting_new.h"
#include "embed/vyr_embed.h"

namespace {

enum op { insert, get_value, get_eq, update, erase, op_count };
constexpr const char* op_names[op_count] = {"insert", "get value", "get eq", "update", "delete"};
constexpr const char* counter_names[op_count] = {"insert_ns", "get_value_ns", "get_eq_ns", "update_ns",
                                                 "delete_ns"};
constexpr int repetitions = 3;

// Distinct random-looking keys: an odd multiplier and xor-shifts are
// bijective on 64 bits, so distinct indexes give distinct keys.
std::int64_t key_of(std::uint64_t i) {
    std::uint64_t x = (i + 1) * 0x9E3779B97F4A7C15ULL;
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 29;
    return static_cast<std::int64_t>(x);
}

// Index orders: insertion in index order, the other phases shuffled.
std::vector<std::uint32_t> shuffled(std::size_t n, std::uint64_t seed) {
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::shuffle(order.begin(), order.end(), std::mt19937_64(seed));
    return order;
}

double thread_cpu_ns() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

std::uint64_t resident_bytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return 0;
    unsigned long long size = 0;
    unsigned long long resident = 0;
    const int read = std::fscanf(statm, "%llu %llu", &size, &resident);
    std::fclose(statm);
    return read == 2 ? resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) : 0;
}

// ---- the embedded engine ----

// A command text built in place, without allocating: words and numbers
// appended to a fixed buffer (a piece that does not fit is left out, which
// the answer checks would catch).
class command_text {
public:
    command_text& word(std::string_view w) {
        if (w.size() <= room()) {
            std::memcpy(text_ + length_, w.data(), w.size());
            length_ += static_cast<int>(w.size());
        }
        return *this;
    }
    command_text& number(std::int64_t n) {
        constexpr std::size_t widest = 21;  // a blank and "-9223372036854775808"
        if (room() >= widest) {
            text_[length_] = ' ';
            length_ = static_cast<int>(std::to_chars(text_ + length_ + 1, text_ + sizeof text_, n).ptr - text_);
        }
        return *this;
    }
    result_set* run() const { return exec(text_, length_); }

private:
    std::size_t room() const { return sizeof text_ - static_cast<std::size_t>(length_); }

    char text_[96];
    int length_ = 0;
};

// One i64 cell answered alone (1 column, 1 row) and equal to expected.
// Releases the answer.
bool answers_one(result_set* answer, std::int64_t expected) {
    const bool right = answer != nullptr && cols_of(answer) == 1 && rows_of(answer) == 1 &&
                       as_int64(at(0, 0, answer)) == expected;
    del_datas(answer);
    return right;
}

// A command that answers true (a non-null set). Releases the answer.
bool succeeds(result_set* answer) {
    del_datas(answer);
    return answer != nullptr;
}

// The map "t" of the phases; created once, empty between runs.
struct vyr_engine {
    static constexpr const char* name = "vyr";

    vyr_engine() {
        static const bool created = succeeds(command_text().word("create map i64 i64 \"t\"").run());
        ready = created;
    }
    void begin() {}
    void end() {}
    bool run(op o, std::uint32_t i) {
        const std::int64_t key = key_of(i);
        switch (o) {
            case insert: return succeeds(command_text().word("ins \"t\"").number(key).number(i).run());
            case get_value: return answers_one(command_text().word("get \"t\" value").number(key).run(), i);
            case get_eq: return answers_one(command_text().word("get \"t\" eq").number(key).run(), key);
            case update: return succeeds(command_text().word("set \"t\" value").number(key).number(i + 1).run());
            case erase: return succeeds(command_text().word("del \"t\" eq").number(key).run());
            case op_count: break;
        }
        return false;
    }
    bool is_empty() { return answers_one(command_text().word("get \"t\" count").run(), 0); }

    bool ready = false;
};

// ---- SQLite ----

class sqlite_engine {
public:
    static constexpr const char* name = "sqlite";

    sqlite_engine() {
        ready = sqlite3_open(":memory:", &db_) == SQLITE_OK &&
                sqlite3_exec(db_, "CREATE TABLE t(k INTEGER PRIMARY KEY, v INTEGER)", nullptr, nullptr, nullptr) ==
                    SQLITE_OK &&
                prepare("INSERT INTO t VALUES(?1, ?2)", statements_[insert]) &&
                prepare("SELECT v FROM t WHERE k = ?1", statements_[get_value]) &&
                prepare("SELECT k FROM t WHERE k = ?1", statements_[get_eq]) &&
                prepare("UPDATE t SET v = ?2 WHERE k = ?1", statements_[update]) &&
                prepare("DELETE FROM t WHERE k = ?1", statements_[erase]);
    }
    ~sqlite_engine() {
        for (sqlite3_stmt* statement : statements_) sqlite3_finalize(statement);
        sqlite3_close(db_);
    }
    sqlite_engine(const sqlite_engine&) = delete;
    sqlite_engine& operator=(const sqlite_engine&) = delete;

    void begin() { ready = ready && sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK; }
    void end() { ready = ready && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK; }

    bool run(op o, std::uint32_t i) {
        const std::int64_t key = key_of(i);
        sqlite3_stmt* statement = statements_[o];
        sqlite3_bind_int64(statement, 1, key);
        if (o == insert) sqlite3_bind_int64(statement, 2, i);
        if (o == update) sqlite3_bind_int64(statement, 2, i + 1);
        const int step = sqlite3_step(statement);
        bool right = false;
        switch (o) {
            case insert: right = step == SQLITE_DONE; break;
            case get_value: right = step == SQLITE_ROW && sqlite3_column_int64(statement, 0) == i; break;
            case get_eq: right = step == SQLITE_ROW && sqlite3_column_int64(statement, 0) == key; break;
            case update:
            case erase: right = step == SQLITE_DONE && sqlite3_changes(db_) == 1; break;
            case op_count: break;
        }
        sqlite3_reset(statement);
        return right;
    }
    bool is_empty() {
        sqlite3_stmt* count = nullptr;
        if (!prepare("SELECT count(*) FROM t", count)) return false;
        const bool empty = sqlite3_step(count) == SQLITE_ROW && sqlite3_column_int64(count, 0) == 0;
        sqlite3_finalize(count);
        return empty;
    }

    bool ready = false;

private:
    bool prepare(const char* sql, sqlite3_stmt*& out) {
        return sqlite3_prepare_v2(db_, sql, -1, &out, nullptr) == SQLITE_OK;
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* statements_[op_count] = {};
};

// ---- the phases ----

// CPU ns per operation of every repetition: [engine][size][op][repetition].
constexpr int engine_count = 2;
constexpr int size_count = 2;
constexpr std::uint32_t sizes[size_count] = {10'000, 1'000'000};
double phase_ns[engine_count][size_count][op_count][repetitions];
double resident_per_element[engine_count][size_count][repetitions];
int runs_done[engine_count][size_count];

template <typename Engine>
void phases(benchmark::State& state, int engine_index, int size_index) {
    const std::uint32_t n = sizes[size_index];
    const std::vector<std::uint32_t> visit = shuffled(n, 20261217 + n);
    std::vector<std::uint32_t> in_order(n);
    std::iota(in_order.begin(), in_order.end(), 0u);
    Engine engine;
    if (!engine.ready) {
        state.SkipWithError("engine set-up failed");
        return;
    }
    for (auto _ : state) {
        double ns[op_count] = {};
        double resident = 0;
        for (int o = 0; o < op_count; ++o) {
            const std::vector<std::uint32_t>& order = o == insert ? in_order : visit;
            malloc_trim(0);
            const std::uint64_t resident_before = resident_bytes();
            engine.begin();
            const double start = thread_cpu_ns();
            bool right = true;
            for (const std::uint32_t i : order) right &= engine.run(static_cast<op>(o), i);
            engine.end();
            ns[o] = (thread_cpu_ns() - start) / n;
            if (o == insert) resident = static_cast<double>(resident_bytes() - resident_before) / n;
            if (!right || !engine.ready) {
                state.SkipWithError((std::string("wrong answer in phase ") + op_names[o]).c_str());
                return;
            }
        }
        if (!engine.is_empty()) {
            state.SkipWithError("not empty after the delete phase");
            return;
        }
        double total = 0;
        for (int o = 0; o < op_count; ++o) {
            state.counters[counter_names[o]] = ns[o];
            total += ns[o] * n;
        }
        state.counters["resident_bytes_per_element"] = resident;
        state.SetIterationTime(total / 1e9);
        int& run = runs_done[engine_index][size_index];
        if (run < repetitions) {
            for (int o = 0; o < op_count; ++o) phase_ns[engine_index][size_index][o][run] = ns[o];
            resident_per_element[engine_index][size_index][run] = resident;
            ++run;
        }
    }
}

void register_phases() {
    for (int s = 0; s < size_count; ++s) {
        const std::string keys = std::to_string(sizes[s]);
        benchmark::RegisterBenchmark(("phases/vyr/" + keys).c_str(),
                                     [s](benchmark::State& state) { phases<vyr_engine>(state, 0, s); })
            ->Iterations(1)->Repetitions(repetitions)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("phases/sqlite/" + keys).c_str(),
                                     [s](benchmark::State& state) { phases<sqlite_engine>(state, 1, s); })
            ->Iterations(1)->Repetitions(repetitions)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
}

// ---- the fixed cost of one command ----

constexpr std::uint32_t small_keys = 100;

void fixed_cost_vyr(benchmark::State& state) {
    static const bool filled = [] {
        bool right = succeeds(command_text().word("create map i64 i64 \"o\"").run());
        for (std::uint32_t i = 0; i < small_keys; ++i) {
            right &= succeeds(command_text().word("ins \"o\"").number(key_of(i)).number(i).run());
        }
        return right;
    }();
    if (!filled) {
        state.SkipWithError("filling the map failed");
        return;
    }
    std::uint32_t i = 0;
    bool right = true;
    const std::uint64_t news_before = vyr_bench::operator_new_calls();
    for (auto _ : state) {
        right &= answers_one(command_text().word("get \"o\" eq").number(key_of(i)).run(), key_of(i));
        i = i + 1 == small_keys ? 0 : i + 1;
    }
    state.counters["allocs_per_op"] = static_cast<double>(vyr_bench::operator_new_calls() - news_before) /
                                      static_cast<double>(state.iterations());
    if (!right) state.SkipWithError("wrong answer");
}

void fixed_cost_sqlite(benchmark::State& state) {
    sqlite_engine engine;
    engine.begin();
    for (std::uint32_t i = 0; i < small_keys; ++i) engine.ready = engine.ready && engine.run(insert, i);
    engine.end();
    if (!engine.ready) {
        state.SkipWithError("filling the table failed");
        return;
    }
    std::uint32_t i = 0;
    bool right = true;
    const std::uint64_t news_before = vyr_bench::operator_new_calls();
    for (auto _ : state) {
        right &= engine.run(get_eq, i);
        i = i + 1 == small_keys ? 0 : i + 1;
    }
    state.counters["allocs_per_op"] = static_cast<double>(vyr_bench::operator_new_calls() - news_before) /
                                      static_cast<double>(state.iterations());
    if (!right) state.SkipWithError("wrong answer");
}

BENCHMARK(fixed_cost_vyr)->Repetitions(repetitions);
BENCHMARK(fixed_cost_sqlite)->Repetitions(repetitions);

// ---- the table ----

double median_of(const double (&runs)[repetitions]) {
    double sorted[repetitions];
    std::copy(std::begin(runs), std::end(runs), sorted);
    std::sort(std::begin(sorted), std::end(sorted));
    return sorted[repetitions / 2];
}

void print_table() {
    std::printf("\nmedian CPU ns per operation over %d runs; ratio = vyr / sqlite (below 1: vyr faster)\n",
                repetitions);
    std::printf("%-10s %8s %10s %10s %7s\n", "operation", "keys", "vyr", "sqlite", "ratio");
    for (int s = 0; s < size_count; ++s) {
        if (runs_done[0][s] != repetitions || runs_done[1][s] != repetitions) continue;  // filtered out
        for (int o = 0; o < op_count; ++o) {
            const double vyr = median_of(phase_ns[0][s][o]);
            const double sqlite = median_of(phase_ns[1][s][o]);
            std::printf("%-10s %8u %10.1f %10.1f %6.2fx\n", op_names[o], sizes[s], vyr, sqlite, vyr / sqlite);
        }
        std::printf("%-10s %8u %10.1f %10.1f   (resident bytes per element)\n", "memory", sizes[s],
                    median_of(resident_per_element[0][s]), median_of(resident_per_element[1][s]));
    }
}

}  // namespace

int main(int argc, char** argv) {
    register_phases();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    print_table();
    return 0;
}
