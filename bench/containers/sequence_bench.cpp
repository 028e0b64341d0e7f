// The sequence kinds against the standard containers on 1,000,000 u64
// elements: push and pop at both ends of a deque (the container's slots and
// its block deque store), a queue's push at the tail and pop at the head,
// heap push and pop of random keys, and the vector's nth on random
// positions. Each benchmark reports ns_per_op per element; the container
// figures include the lock every slot takes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <queue>
#include <random>
#include <vector>

#include "containers/deque_adt.h"
#include "containers/heap_adt.h"
#include "containers/queue_adt.h"
#include "containers/vec_adt.h"
#include "storage/block_deque.h"

namespace {

namespace nosql = orin::db::nosql::nosql_db;
using key = std::uint64_t;

constexpr std::uint64_t element_count = 1'000'000;

const std::vector<key>& random_keys() {
    static const std::vector<key> keys = [] {
        std::mt19937_64 rng(20261216);
        std::vector<key> out(element_count);
        for (auto& k : out) k = rng();
        return out;
    }();
    return keys;
}

void report(benchmark::State& state) {
    state.counters["ns_per_op"] = benchmark::Counter(
        static_cast<double>(element_count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Ends a container the way the database does.
template <class C>
struct owned {
    C* c = new C();
    ~owned() { c->destroy(); }
};

// --- deque: push at one end, pop at the other (and the mirror) ---

void vyr_deque_back_in_front_out(benchmark::State& state) {
    owned<nosql::deque_adt<key, std::uint8_t>> d;
    for (auto _ : state) {
        for (key i = 0; i < element_count; ++i) d.c->ins_last(i);
        for (key i = 0; i < element_count; ++i) d.c->del_first();
    }
    report(state);
}

void vyr_deque_front_in_back_out(benchmark::State& state) {
    owned<nosql::deque_adt<key, std::uint8_t>> d;
    for (auto _ : state) {
        for (key i = 0; i < element_count; ++i) d.c->ins_first(i);
        for (key i = 0; i < element_count; ++i) d.c->del_last();
    }
    report(state);
}

void block_deque_back_in_front_out(benchmark::State& state) {
    orin::adt::block_deque<key> d;
    for (auto _ : state) {
        for (key i = 0; i < element_count; ++i) d.push_back(i);
        for (key i = 0; i < element_count; ++i) d.pop_front();
    }
    report(state);
}

void block_deque_front_in_back_out(benchmark::State& state) {
    orin::adt::block_deque<key> d;
    for (auto _ : state) {
        for (key i = 0; i < element_count; ++i) d.push_front(i);
        for (key i = 0; i < element_count; ++i) d.pop_back();
    }
    report(state);
}

void std_deque_back_in_front_out(benchmark::State& state) {
    std::deque<key> d;
    for (auto _ : state) {
        for (key i = 0; i < element_count; ++i) d.push_back(i);
        for (key i = 0; i < element_count; ++i) d.pop_front();
    }
    report(state);
}

void std_deque_front_in_back_out(benchmark::State& state) {
    std::deque<key> d;
    for (auto _ : state) {
        for (key i = 0; i < element_count; ++i) d.push_front(i);
        for (key i = 0; i < element_count; ++i) d.pop_back();
    }
    report(state);
}

// --- queue: enter at the tail, leave at the head ---

void vyr_queue_push_pop(benchmark::State& state) {
    owned<nosql::queue_adt<key, std::uint8_t>> q;
    for (auto _ : state) {
        for (key i = 0; i < element_count; ++i) q.c->ins_last(i);
        for (key i = 0; i < element_count; ++i) q.c->del_first();
    }
    report(state);
}

void std_queue_push_pop(benchmark::State& state) {
    std::queue<key> q;
    for (auto _ : state) {
        for (key i = 0; i < element_count; ++i) q.push(i);
        for (key i = 0; i < element_count; ++i) q.pop();
    }
    report(state);
}

// --- heap: push random keys, then pop them all ---

void vyr_heap_push_pop(benchmark::State& state) {
    owned<nosql::heap_adt<key, std::uint8_t>> h;
    const auto& keys = random_keys();
    for (auto _ : state) {
        for (key k : keys) h.c->ins_plain(k, 0);
        for (key i = 0; i < element_count; ++i) h.c->del_min();
    }
    report(state);
}

void std_priority_queue_push_pop(benchmark::State& state) {
    std::priority_queue<key, std::vector<key>, std::greater<key>> h;
    const auto& keys = random_keys();
    for (auto _ : state) {
        for (key k : keys) h.push(k);
        for (key i = 0; i < element_count; ++i) h.pop();
    }
    report(state);
}

// --- vector: nth at random positions of 1,000,000 elements ---

void vyr_vector_nth(benchmark::State& state) {
    owned<nosql::vec_adt<key, std::uint8_t>> v;
    for (key k : random_keys()) v.c->ins_last(k);
    const auto& keys = random_keys();
    for (auto _ : state) {
        key sum = 0;
        key out = 0;
        for (key k : keys) {
            v.c->get_nth(1 + k % element_count, out);
            sum += out;
        }
        benchmark::DoNotOptimize(sum);
    }
    report(state);
}

void std_vector_nth(benchmark::State& state) {
    const std::vector<key> v = random_keys();
    const auto& keys = random_keys();
    for (auto _ : state) {
        key sum = 0;
        for (key k : keys) sum += v.at(k % element_count);
        benchmark::DoNotOptimize(sum);
    }
    report(state);
}

BENCHMARK(vyr_deque_back_in_front_out)->Unit(benchmark::kMillisecond);
BENCHMARK(block_deque_back_in_front_out)->Unit(benchmark::kMillisecond);
BENCHMARK(std_deque_back_in_front_out)->Unit(benchmark::kMillisecond);
BENCHMARK(vyr_deque_front_in_back_out)->Unit(benchmark::kMillisecond);
BENCHMARK(block_deque_front_in_back_out)->Unit(benchmark::kMillisecond);
BENCHMARK(std_deque_front_in_back_out)->Unit(benchmark::kMillisecond);
BENCHMARK(vyr_queue_push_pop)->Unit(benchmark::kMillisecond);
BENCHMARK(std_queue_push_pop)->Unit(benchmark::kMillisecond);
BENCHMARK(vyr_heap_push_pop)->Unit(benchmark::kMillisecond);
BENCHMARK(std_priority_queue_push_pop)->Unit(benchmark::kMillisecond);
BENCHMARK(vyr_vector_nth)->Unit(benchmark::kMillisecond);
BENCHMARK(std_vector_nth)->Unit(benchmark::kMillisecond);

}  // namespace
