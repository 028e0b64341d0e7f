// Running one command with each of its allocations made to fail in turn
// (tests/support/failing_allocator.h), for the engines' out-of-memory
// tests: after every failed run the command must have answered false with
// no columns and the database must be as before; the loop ends when the
// command runs through without a failure, and it must then have succeeded
// and changed the database exactly when `changes` says so.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/result_set.h"
#include "tests/support/failing_allocator.h"

namespace vyr_test {

// run(result_set&) -> bool runs the command once; state() -> a value with
// == that captures the database. Answers how many allocations the command
// made when it ran through (0 for one that allocates nothing).
template <typename Run, typename State>
std::uint64_t fail_at_every_allocation(Run&& run, State&& state, bool changes) {
    const auto before = state();
    for (std::uint64_t nth = 1;; ++nth) {
        SCOPED_TRACE("allocation " + std::to_string(nth));
        orin::result_set answer;
        fail_allocations_from(nth);
        const bool done = run(answer);
        const bool failed = stop_failing_allocations();
        const std::uint64_t columns = answer.count;
        answer.destroy();
        if (!failed) {
            EXPECT_TRUE(done);
            EXPECT_EQ(!(state() == before), changes);
            return nth - 1;
        }
        EXPECT_FALSE(done);
        EXPECT_EQ(columns, 0u);
        const bool unchanged = state() == before;
        EXPECT_TRUE(unchanged);
        if (!unchanged || done) return nth;
    }
}

}  // namespace vyr_test
