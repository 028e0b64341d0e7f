/*
 * Runs sanity checks on the platform layer: the monotonic clock, the ranges of the local-time
 * fields, the physical memory size, and the thread and process ids.
 */
#include "platform/clock.h"
#include "platform/memory.h"

#include <gtest/gtest.h>

namespace {

using namespace orin::platform;

TEST(Clock, MonotonicNeverGoesBack) {
    std::int64_t last = monotonic_us();
    for (int i = 0; i < 1000; ++i) {
        const std::int64_t now = monotonic_us();
        ASSERT_GE(now, last);
        last = now;
    }
}

// The second field may reach 60, which allows for a leap second.
TEST(Clock, LocalTimeFieldsAreInRange) {
    const local_time t = now_local();
    EXPECT_GE(t.year, 2000);
    EXPECT_GE(t.month, 1);
    EXPECT_LE(t.month, 12);
    EXPECT_GE(t.day, 1);
    EXPECT_LE(t.day, 31);
    EXPECT_LE(t.hour, 23);
    EXPECT_LE(t.minute, 59);
    EXPECT_LE(t.second, 60);
    EXPECT_LT(t.millisecond, 1000);
}

// The machine has at least the memory this process already uses.
TEST(Memory, PhysicalMemoryIsKnownAndPlausible) {
    // 64 << 20 bytes is 64 MiB.
    EXPECT_GE(orin::platform::physical_memory_bytes(), std::uint64_t{64} << 20);
}

TEST(Clock, IdsAreNonZero) {
    EXPECT_NE(current_thread_id(), 0u);
    EXPECT_NE(current_process_id(), 0u);
}

}  // namespace
