/*
 * Checks block_deque, a deque of fixed-size blocks indexed from a map of block pointers, whose
 * elements are counted in two sides: front_count and back_count. offset() reports a shift that
 * removals at the far end leave behind and that a later push in the other direction uses up; an
 * empty deque resets it to 0. The tests pin the side counts and offsets after mixed pushes and
 * pops, and when a new block or a larger map appears. They also pin insert_at at every position,
 * memory use in queue-like work, and agreement with std::deque over a long random run.
 */
#include "storage/block_deque.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/xstring.h"

namespace {

using orin::adt::block_deque;

// Reads through at(i), so every comparison also checks that indexes map across both sides and
// across blocks.
template <typename T>
std::vector<T> items(const block_deque<T>& d) {
    std::vector<T> out;
    for (std::uint64_t i = 0; i < d.size(); ++i) out.push_back(d.at(i));
    return out;
}

TEST(BlockDeque, PushesAtBothEndsAndIndexMapping) {
    block_deque<int> d;
    for (int x : {1, 2, 3}) d.push_back(x);
    d.push_front(0);
    EXPECT_EQ(items(d), (std::vector<int>{0, 1, 2, 3}));
    // Three push_backs fill the back side and the push_front starts the front side, with no
    // offset.
    EXPECT_EQ(d.front_count(), 1u);
    EXPECT_EQ(d.back_count(), 3u);
    EXPECT_EQ(d.offset(), 0);
    EXPECT_EQ(d.front(), 0);
    EXPECT_EQ(d.back(), 3);
}

TEST(BlockDeque, RemovalsMoveTheSplit) {
    block_deque<int> d;
    for (int x : {1, 2, 3}) d.push_back(x);
    d.pop_front();
    d.pop_front();
    d.push_front(9);
    EXPECT_EQ(items(d), (std::vector<int>{9, 3}));
    // Two pop_fronts take from the back side, because the front side is empty. The push_front of 9
    // then lands in the back side too, leaving offset 1 and back_count 2.
    EXPECT_EQ(d.offset(), 1);
    EXPECT_EQ(d.back_count(), 2u);
    EXPECT_EQ(d.front_count(), 0u);

    block_deque<int> e;
    e.push_front(1);
    e.push_front(2);
    e.pop_back();
    // Popping from the back of a front-only deque shifts the offset the other way, to -1, and the
    // push_back after it refills that slot.
    EXPECT_EQ(e.offset(), -1);
    e.push_back(7);
    EXPECT_EQ(items(e), (std::vector<int>{2, 7}));
    e.pop_back();
    e.pop_back();
    EXPECT_TRUE(e.is_empty());
    EXPECT_EQ(e.offset(), 0);
    e.pop_back();  // empty: nothing
    EXPECT_TRUE(e.is_empty());
}

// One block holds 1024 elements: the 1025th on a side adds a block. A map of 16 entries serves up
// to 8192 elements per side, and the 8193rd grows it to 32.
TEST(BlockDeque, BlocksAndMapGrowAtBlockBoundaries) {
    block_deque<int> d;
    for (int i = 0; i < 1024; ++i) d.push_back(i);
    EXPECT_EQ(d.block_count(), 1u);
    EXPECT_EQ(d.map_size(), 16u);
    d.push_back(1024);  // second back block (entry 2)
    EXPECT_EQ(d.block_count(), 2u);
    for (int i = 0; i < 1025; ++i) d.push_front(-1 - i);  // second front block (entry 3)
    EXPECT_EQ(d.block_count(), 4u);
    for (int i = 1025; i < 8192; ++i) d.push_back(i);
    EXPECT_EQ(d.map_size(), 16u);
    d.push_back(8192);  // the side's 8193rd element
    EXPECT_EQ(d.map_size(), 32u);
    // Front values -1..-1025 went in newest first, so index i holds i - 1025 across all four
    // blocks.
    for (std::uint64_t i = 0; i < d.size(); ++i) ASSERT_EQ(d.at(i), static_cast<int>(i) - 1025);
}

TEST(BlockDeque, InsertAtBothHalves) {
    struct Case {
        std::uint64_t p;
        std::vector<char> want;
    } cases[] = {{1, {'a', 'v', 'b', 'c', 'd'}}, {3, {'a', 'b', 'c', 'v', 'd'}},
                 {4, {'a', 'b', 'c', 'd', 'v'}}, {0, {'v', 'a', 'b', 'c', 'd'}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        block_deque<char> d;
        for (char x : {'a', 'b', 'c', 'd'}) d.push_back(x);
        EXPECT_TRUE(d.insert_at(c.p, 'v'));
        EXPECT_EQ(items(d), c.want);
    }
    // Every index past the end is refused, the largest ones included.
    constexpr std::uint64_t largest = ~std::uint64_t{0};
    for (std::uint64_t p : {std::uint64_t{5}, std::uint64_t{6}, largest - 1, largest}) {
        SCOPED_TRACE(p);
        block_deque<char> d;
        for (char x : {'a', 'b', 'c', 'd'}) d.push_back(x);
        EXPECT_FALSE(d.insert_at(p, 'v'));
        EXPECT_EQ(items(d), (std::vector<char>{'a', 'b', 'c', 'd'}));
    }
    block_deque<char> empty;
    EXPECT_TRUE(empty.insert_at(0, 'v'));
    EXPECT_EQ(items(empty), (std::vector<char>{'v'}));
}

// A queue of 3000 elements runs for 297000 steps at each end. Block count and map size must stay
// bounded, so emptied blocks cannot pile up.
TEST(BlockDeque, QueueUseKeepsBoundedMemoryAtEitherEnd) {
    block_deque<std::uint64_t> back_in;
    block_deque<std::uint64_t> front_in;
    for (std::uint64_t i = 0; i < 3000; ++i) {
        back_in.push_back(i);
        front_in.push_front(i);
    }
    for (std::uint64_t i = 3000; i < 300000; ++i) {
        back_in.push_back(i);
        back_in.pop_front();
        front_in.push_front(i);
        front_in.pop_back();
        ASSERT_EQ(back_in.front(), i - 2999);
        ASSERT_EQ(front_in.back(), i - 2999);
    }
    EXPECT_LE(back_in.block_count(), 5u);
    EXPECT_LE(front_in.block_count(), 5u);
    EXPECT_EQ(back_in.map_size(), 16u);
    EXPECT_EQ(front_in.map_size(), 16u);
    for (std::uint64_t i = 0; i < 3000; ++i) {
        // After the loop, back_in holds 297000..299999 from the front, and front_in holds the
        // newest value, 299999, first.
        ASSERT_EQ(back_in.at(i), 297000 + i);
        ASSERT_EQ(front_in.at(i), 299999 - i);
    }
}

TEST(BlockDeque, RandomOperationsMatchStdDeque) {
    const unsigned seed = 7;
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    block_deque<int> d;
    std::deque<int> model;
    // Pops on an empty deque are no-ops on both sides; the model guards its own pops because
    // std::deque's are not.
    for (int step = 0; step < 60000; ++step) {
        const unsigned op = rng() % 10;
        const int x = static_cast<int>(rng() % 1000);
        if (op < 3) {
            d.push_back(x);
            model.push_back(x);
        } else if (op < 6) {
            d.push_front(x);
            model.push_front(x);
        } else if (op < 8) {
            d.pop_front();
            if (!model.empty()) model.pop_front();
        } else if (op < 9) {
            d.pop_back();
            if (!model.empty()) model.pop_back();
        } else {
            // Insert positions range over 0..size inclusive, and 0 when empty.
            const std::uint64_t p = model.empty() ? 0 : rng() % (model.size() + 1);
            d.insert_at(p, x);
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(p), x);
        }
        ASSERT_EQ(d.size(), model.size());
        // The offset must always stay less than one 1024-element block in either direction.
        ASSERT_LT(d.offset(), 1024);
        ASSERT_GT(d.offset(), -1024);
        // The full content comparison runs only every 97th step to keep the run fast, and once
        // more at the end.
        if (!model.empty() && step % 97 == 0) {
            ASSERT_EQ(items(d), std::vector<int>(model.begin(), model.end()));
        }
    }
    EXPECT_EQ(items(d), std::vector<int>(model.begin(), model.end()));
}

TEST(BlockDeque, FreshSlotsAndStringCopies) {
    block_deque<orin::date> dates;
    dates.push_back(orin::date(1999, 1, 2));
    dates.pop_back();
    // The push_front reuses the slot the popped date left, and must read back the new value.
    dates.push_front(orin::date(2001, 3, 4));
    EXPECT_EQ(dates.front().year, 2001);
    block_deque<orin::xstr> strings;
    orin::xstr s;
    s.assign("hello");
    strings.push_back(s);
    // The argument refers to an element inside the deque itself; the new front must still read
    // "hello".
    strings.push_front(strings.back());  // a value of the deque itself
    EXPECT_EQ(strings.front().view(), "hello");
    strings.clear();
    EXPECT_TRUE(strings.is_empty());
    // After clear, release must also drop the map, which leaves its size at 0.
    strings.release();
    EXPECT_EQ(strings.map_size(), 0u);
}

}  // namespace
