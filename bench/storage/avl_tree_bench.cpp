// The ordered tree against std::map / std::multimap on 1,000,000 random u64
// keys: insert, find, erase and in-order walk. Each benchmark reports
// ns_per_op (per key) and, for insert, bytes_per_node as the heap grew
// while the structure was built (node plus allocator overhead).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "storage/avl_tree.h"

namespace {

using key = std::uint64_t;
using orin::adt::avl_keys;
using avl_unique = orin::adt::avl_tree<key, key, avl_keys::unique>;
using avl_multi = orin::adt::avl_tree<key, key, avl_keys::multi>;

constexpr std::size_t key_count = 1'000'000;

const std::vector<key>& random_keys() {
    // Built once on first call; the fixed seed gives every structure and every run the same keys
    // in the same order. Keys are drawn over the whole u64 range, so a repeat is possible:
    // std::map keeps one copy of it, std::multimap keeps both.
    static const std::vector<key> keys = [] {
        std::mt19937_64 rng(20261216);
        std::vector<key> out(key_count);
        for (auto& k : out) k = rng();
        return out;
    }();
    return keys;
}

// The same keys in another order, for lookups and erasures.
const std::vector<key>& shuffled_keys() {
    static const std::vector<key> keys = [] {
        std::vector<key> out = random_keys();
        // A second fixed seed, so lookups and erasures visit the same keys in an order unrelated
        // to insertion order, identical for every structure.
        std::shuffle(out.begin(), out.end(), std::mt19937_64(7));
        return out;
    }();
    return keys;
}

// Bytes that malloc has handed out and not yet freed, as glibc's mallinfo2 counts them; only
// differences between two readings are used.
std::size_t heap_in_use() { return mallinfo2().uordblks; }

void report(benchmark::State& state) {
    // Google Benchmark multiplies key_count by the iteration count and divides by elapsed time,
    // then kInvert turns that rate into time per key: 2 iterations of 1,000,000 keys in 1 s give
    // 2,000,000 keys/s, inverted to 500 ns.
    state.counters["ns_per_op"] = benchmark::Counter(
        static_cast<double>(key_count), benchmark::Counter::kIsIterationInvariantRate |
                                            benchmark::Counter::kInvert);
}

// Adapters so that one body measures both structures.
template <class Tree>
void put(Tree& t, key k) {
    t.insert(k, k);
}
// A non-template overload wins over the template when both match equally well, so std containers
// come here and the trees call their own insert.
void put(std::map<key, key>& m, key k) { m.emplace(k, k); }
void put(std::multimap<key, key>& m, key k) { m.emplace(k, k); }

template <class Tree>
bool has(const Tree& t, key k) {
    return t.find(k) != nullptr;
}
bool has(const std::map<key, key>& m, key k) { return m.find(k) != m.end(); }
bool has(const std::multimap<key, key>& m, key k) { return m.find(k) != m.end(); }

template <class Tree>
void drop(Tree& t, key k) {
    t.erase_next(t.find(k));
}
// k must be stored: otherwise find returns end() and erase(end()) is undefined. In a multimap only
// the one element that find returns is removed.
void drop(std::map<key, key>& m, key k) { m.erase(m.find(k)); }
void drop(std::multimap<key, key>& m, key k) { m.erase(m.find(k)); }

template <class Tree>
key sum_in_order(const Tree& t) {
    key sum = 0;
    // Visits nodes through first() and next() in key order; the unsigned sum wraps modulo 2^64,
    // which is defined behaviour, and is only handed to DoNotOptimize.
    for (auto* n = t.first(); n != nullptr; n = n->next()) sum += n->value;
    return sum;
}
key sum_in_order(const std::map<key, key>& m) {
    key sum = 0;
    for (const auto& entry : m) sum += entry.second;
    return sum;
}
key sum_in_order(const std::multimap<key, key>& m) {
    key sum = 0;
    for (const auto& entry : m) sum += entry.second;
    return sum;
}

template <class Tree>
void bm_insert(benchmark::State& state) {
    const auto& keys = random_keys();
    double bytes_per_node = 0;
    for (auto _ : state) {
        const std::size_t before = heap_in_use();
        // Allocated with new so that deletion can run with the timer paused; a local would be
        // destroyed at the end of the loop body, inside the timed region.
        auto* tree = new Tree;
        for (key k : keys) put(*tree, k);
        state.PauseTiming();
        // Read before delete, so the figure is the whole built structure per key: 64,000,000 bytes
        // of growth over 1,000,000 keys gives 64.
        bytes_per_node = static_cast<double>(heap_in_use() - before) / key_count;
        delete tree;
        state.ResumeTiming();
    }
    report(state);
    state.counters["bytes_per_node"] = bytes_per_node;
}

template <class Tree>
void bm_find(benchmark::State& state) {
    // Built once outside the timed loop, so only the lookups are measured.
    Tree tree;
    for (key k : random_keys()) put(tree, k);
    const auto& probes = shuffled_keys();
    for (auto _ : state) {
        std::size_t hits = 0;
        // Every probe is a stored key, so hits reaches key_count on each pass; handing it to
        // DoNotOptimize keeps the finds from being removed.
        for (key k : probes) hits += has(tree, k);
        benchmark::DoNotOptimize(hits);
    }
    report(state);
}

template <class Tree>
void bm_erase(benchmark::State& state) {
    // Erasing empties the structure, so each iteration rebuilds it with the timer paused and times
    // only the erasures.
    for (auto _ : state) {
        state.PauseTiming();
        auto* tree = new Tree;
        for (key k : random_keys()) put(*tree, k);
        state.ResumeTiming();
        for (key k : shuffled_keys()) drop(*tree, k);
        state.PauseTiming();
        delete tree;
        state.ResumeTiming();
    }
    report(state);
}

template <class Tree>
void bm_walk(benchmark::State& state) {
    Tree tree;
    for (key k : random_keys()) put(tree, k);
    for (auto _ : state) benchmark::DoNotOptimize(sum_in_order(tree));
    report(state);
}

BENCHMARK_TEMPLATE(bm_insert, avl_unique)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(bm_insert, std::map<key, key>)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(bm_insert, avl_multi)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(bm_insert, std::multimap<key, key>)->Unit(benchmark::kMillisecond);

BENCHMARK_TEMPLATE(bm_find, avl_unique)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(bm_find, std::map<key, key>)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(bm_find, avl_multi)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(bm_find, std::multimap<key, key>)->Unit(benchmark::kMillisecond);

BENCHMARK_TEMPLATE(bm_erase, avl_unique)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(bm_erase, std::map<key, key>)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(bm_erase, avl_multi)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(bm_erase, std::multimap<key, key>)->Unit(benchmark::kMillisecond);

BENCHMARK_TEMPLATE(bm_walk, avl_unique)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(bm_walk, std::map<key, key>)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(bm_walk, avl_multi)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(bm_walk, std::multimap<key, key>)->Unit(benchmark::kMillisecond);
}  // namespace
