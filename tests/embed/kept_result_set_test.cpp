// The result set each thread keeps between its commands: a released set
// comes back empty to the next take on the same thread, so a warm thread
// takes and releases without allocating; a thread that never took keeps
// nothing, and each thread keeps its own.
#include "embed/kept_result_set.h"

#include <gtest/gtest.h>

#include <new>
#include <thread>

#include "core/cell_value.h"
#include "tests/support/failing_allocator.h"

namespace {

using orin::embed::release_result_set;
using orin::embed::take_result_set;

// Two columns, the second with three rows of text: heap rows and texts
// that a release must free.
void fill(orin::result_set& set) {
    set.resize(2);
    set[1].resize(3);
    for (orin::result_cell& cell : set[1].cells) orin::set_cell_text(cell, "abcd", 4);
}

TEST(KeptResultSet, AReleasedSetComesBackEmptyWithoutAllocating) {
    orin::result_set* first = take_result_set();
    fill(*first);
    release_result_set(first);

    vyr_test::fail_allocations_from(1);
    orin::result_set* again = take_result_set();
    const bool allocated = vyr_test::stop_failing_allocations();
    EXPECT_FALSE(allocated);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->count, 0u);
    EXPECT_EQ(again->capacity, 0u);
    EXPECT_EQ(again->columns, nullptr);
    // Taken, the set is the caller's: the next take makes another.
    orin::result_set* other = take_result_set();
    EXPECT_NE(other, again);
    release_result_set(other);
    release_result_set(again);  // the thread keeps one already: freed
    release_result_set(nullptr);
}

TEST(KeptResultSet, EachThreadKeepsItsOwn) {
    orin::result_set* here = take_result_set();
    release_result_set(here);
    orin::result_set* there = nullptr;
    std::thread other([&] {
        there = take_result_set();
        release_result_set(there);
        EXPECT_EQ(take_result_set(), there);
        release_result_set(there);
    });
    other.join();
    EXPECT_NE(there, here);
    orin::result_set* back = take_result_set();
    EXPECT_EQ(back, here);
    release_result_set(back);
}

// A thread that only releases sets made elsewhere keeps none of them (it
// would hold on to memory, and to the library until it ends, for nothing).
TEST(KeptResultSet, AThreadThatNeverTookKeepsNothing) {
    std::thread releaser([] {
        release_result_set(new orin::result_set);
        vyr_test::fail_allocations_from(1);
        orin::result_set* taken = nullptr;
        try {
            taken = take_result_set();
        } catch (const std::bad_alloc&) {
            // nothing was kept, so the take had to allocate
        }
        EXPECT_TRUE(vyr_test::stop_failing_allocations());
        EXPECT_EQ(taken, nullptr);
    });
    releaser.join();
}

}  // namespace
