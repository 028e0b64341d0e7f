// The 128-way trie against std::unordered_set<std::string> on 1,000,000
// words "w0000000" .. "w0999999" in a shuffled order (decimal words keep
// the trie's 1 KiB child arrays to about 111,000 branching nodes; random
// long words would make one array per letter of every word):
//   insert   building the whole set (bytes_per_word: heap growth per word);
//   contain  exact lookup of every stored word, shuffled again, and of as
//            many absent words (the same words with a last letter 'x').
// ns_per_op is per word.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "storage/trie_node.h"

namespace {

constexpr std::size_t word_count = 1'000'000;

std::vector<std::string> shuffled_words(unsigned seed) {
    std::vector<std::string> out(word_count);
    char buffer[16];
    for (std::size_t i = 0; i < word_count; ++i) {
        std::snprintf(buffer, sizeof buffer, "w%07zu", i);
        out[i] = buffer;
    }
    std::mt19937 rng(seed);
    std::shuffle(out.begin(), out.end(), rng);
    return out;
}

const std::vector<std::string>& words() {
    static const std::vector<std::string> w = shuffled_words(20261216);
    return w;
}

// Stored and absent words, half and half, in another order.
const std::vector<std::string>& probes() {
    static const std::vector<std::string> p = [] {
        std::vector<std::string> out = shuffled_words(7);
        for (std::size_t i = 0; i < out.size(); i += 2) out[i].back() = 'x';
        return out;
    }();
    return p;
}

const std::uint8_t* bytes(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

struct trie_set {
    orin::adt::trie_node root;
    void insert(const std::string& w) { root.insert(bytes(w), w.size()); }
    bool contains(const std::string& w) const { return root.find(bytes(w), w.size()) != nullptr; }
};

struct hash_set {
    std::unordered_set<std::string> set;
    void insert(const std::string& w) { set.insert(w); }
    bool contains(const std::string& w) const { return set.count(w) != 0; }
};

void per_op(benchmark::State& state, std::size_t ops) {
    state.counters["ns_per_op"] = benchmark::Counter(
        static_cast<double>(ops), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <class Set>
void bm_insert(benchmark::State& state) {
    double bytes_per_word = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        auto* set = new Set;
        for (const std::string& w : words()) set->insert(w);
        state.PauseTiming();
        bytes_per_word = static_cast<double>(mallinfo2().uordblks - before) / word_count;
        delete set;
        state.ResumeTiming();
    }
    per_op(state, word_count);
    state.counters["bytes_per_word"] = bytes_per_word;
}

template <class Set>
void bm_contain(benchmark::State& state) {
    Set set;
    for (const std::string& w : words()) set.insert(w);
    for (auto _ : state) {
        std::size_t found = 0;
        for (const std::string& w : probes()) found += set.contains(w) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    per_op(state, word_count);
}

BENCHMARK_TEMPLATE(bm_insert, trie_set)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(bm_insert, hash_set)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(bm_contain, trie_set)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(bm_contain, hash_set)->Unit(benchmark::kMillisecond);

}  // namespace
