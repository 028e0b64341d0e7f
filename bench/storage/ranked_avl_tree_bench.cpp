// The counted tree against std::set on 1,000,000 random u64 keys:
//   insert   building the whole set (bytes_per_node: heap growth per key);
//   rank     position of a stored key: the tree's subtree counts against
//            std::set::find plus std::distance from begin();
//   lege     the keys of a closed range holding 1,000 elements into a
//            reused result vector, against lower_bound/upper_bound and a copy.
// ns_per_op is per key (insert) or per query (rank, lege).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <set>
#include <vector>

#include "storage/ranked_avl_tree.h"

namespace {

using key = std::uint64_t;
using ranked_set = orin::adt::ranked_avl_tree<key, orin::adt::ranked_keys::unique>;

constexpr std::size_t key_count = 1'000'000;
// Each lege query spans this many consecutive stored keys, and probes stay far enough from the end
// of the order to leave room for them.
constexpr std::size_t range_elements = 1'000;
// Queries per iteration in the rank and lege benchmarks; ns_per_op divides by this count.
constexpr std::size_t probe_count = 1'024;

const std::vector<key>& random_keys() {
    static const std::vector<key> keys = [] {
        std::mt19937_64 rng(20261216);
        std::vector<key> out(key_count);
        for (auto& k : out) k = rng();
        return out;
    }();
    return keys;
}

const std::vector<key>& sorted_keys() {
    static const std::vector<key> keys = [] {
        std::vector<key> out = random_keys();
        std::sort(out.begin(), out.end());
        return out;
    }();
    return keys;
}

// Stored keys to ask for, spread over the whole order.
std::vector<key> probes() {
    std::mt19937_64 rng(7);
    std::vector<key> out(probe_count);
    // Indexes fall in 0 .. 998,999, so at least 1,000 sorted keys follow each probe: a probe at
    // index 998,999 ends its range at 999,998. Seed 7 is fixed, so each benchmark gets the same
    // probes although each calls this anew.
    for (auto& k : out) k = sorted_keys()[rng() % (key_count - range_elements)];
    return out;
}

// ops times the iteration count, divided by elapsed time and inverted, gives time per operation;
// ops is key_count for insert and probe_count for the queries.
void per_op(benchmark::State& state, std::size_t ops) {
    state.counters["ns_per_op"] = benchmark::Counter(
        static_cast<double>(ops), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

const ranked_set& built_tree() {
    // Built once and shared by the rank and lege benchmarks, so those time only queries.
    static const ranked_set* tree = [] {
        auto* t = new ranked_set;
        for (key k : random_keys()) t->insert(k);
        return t;
    }();
    return *tree;
}

const std::set<key>& built_set() {
    static const std::set<key> set(random_keys().begin(), random_keys().end());
    return set;
}

template <class Set>
void bm_insert(benchmark::State& state) {
    double bytes_per_node = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        auto* set = new Set;
        for (key k : random_keys()) set->insert(k);
        state.PauseTiming();
        // Heap growth across the build divided by key_count, read before delete frees it.
        bytes_per_node = static_cast<double>(mallinfo2().uordblks - before) / key_count;
        delete set;
        state.ResumeTiming();
    }
    per_op(state, key_count);
    state.counters["bytes_per_node"] = bytes_per_node;
}

void bm_rank_ranked(benchmark::State& state) {
    const ranked_set& tree = built_tree();
    const std::vector<key> ks = probes();
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (key k : ks) sum += tree.rank(k);
        benchmark::DoNotOptimize(sum);
    }
    per_op(state, probe_count);
}

void bm_rank_std_set(benchmark::State& state) {
    const std::set<key>& set = built_set();
    const std::vector<key> ks = probes();
    for (auto _ : state) {
        std::int64_t sum = 0;
        // std::set iterators are bidirectional, so std::distance steps one element at a time from
        // begin(); the cost grows with the key's position, and this case is reported in
        // milliseconds.
        for (key k : ks) sum += std::distance(set.begin(), set.find(k));
        benchmark::DoNotOptimize(sum);
    }
    per_op(state, probe_count);
}

void bm_lege_ranked(benchmark::State& state) {
    const ranked_set& tree = built_tree();
    const std::vector<key> ks = probes();
    const std::vector<key>& sorted = sorted_keys();
    orin::xvector<key> out;
    for (auto _ : state) {
        for (key a : ks) {
            // b is the key 999 places after a in sorted order, so the closed range [a, b] holds
            // 1,000 keys. Both lege cases compute it inside the timed loop, so the difference
            // between them lies in the range query.
            const key b = *(std::lower_bound(sorted.begin(), sorted.end(), a) + range_elements - 1);
            // out is reused across queries, as the std::set case reuses its vector through assign.
            tree.select_keys(orin::adt::ranked_select::lege, a, b, out);
            benchmark::DoNotOptimize(out.data);
        }
    }
    per_op(state, probe_count);
}

void bm_lege_std_set(benchmark::State& state) {
    const std::set<key>& set = built_set();
    const std::vector<key> ks = probes();
    const std::vector<key>& sorted = sorted_keys();
    std::vector<key> out;
    for (auto _ : state) {
        for (key a : ks) {
            const key b = *(std::lower_bound(sorted.begin(), sorted.end(), a) + range_elements - 1);
            // lower_bound(a) up to upper_bound(b) is the closed range [a, b]; assign reuses the
            // vector's capacity after the first query.
            out.assign(set.lower_bound(a), set.upper_bound(b));
            benchmark::DoNotOptimize(out.data());
        }
    }
    per_op(state, probe_count);
}

BENCHMARK_TEMPLATE(bm_insert, ranked_set)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(bm_insert, std::set<key>)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_rank_ranked)->Unit(benchmark::kMicrosecond);
BENCHMARK(bm_rank_std_set)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_lege_ranked)->Unit(benchmark::kMicrosecond);
BENCHMARK(bm_lege_std_set)->Unit(benchmark::kMicrosecond);

}  // namespace
