// Shared holds per second with 1, 2, 4 and 8 threads taking the same lock:
// the compact rw_lock (one reader count that every reader writes) against
// scalable_rw_lock (a reader slot per thread). Each hold covers a short read
// of thread-private data, about what a lookup costs outside the lock.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/rw_lock.h"
#include "platform/scalable_rw_lock.h"

namespace {

using orin::platform::rw_lock;
using orin::platform::scalable_rw_lock;

template <typename Lock>
void shared_holds(benchmark::State& state) {
    static Lock lock;
    std::uint64_t private_sum = 0;
    for (auto _ : state) {
        lock.lock_shared();
        for (int i = 0; i < 16; ++i) private_sum += static_cast<std::uint64_t>(i) * state.thread_index();
        benchmark::DoNotOptimize(private_sum);
        lock.unlock_shared();
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_TEMPLATE(shared_holds, rw_lock)->ThreadRange(1, 8)->UseRealTime();
BENCHMARK_TEMPLATE(shared_holds, scalable_rw_lock)->ThreadRange(1, 8)->UseRealTime();

}  // namespace
