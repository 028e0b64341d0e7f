/*
 * Drives the binary min-heap functions, which keep an xvector in heap order, through pushes, pops,
 * single sift steps, several element types and a random run. Children of index i sit at 2i+1 and
 * 2i+2, and elements are ordered by orin::adt::element_less. A pop moves the last element to the
 * root and sifts it down, and when two children are equal the right one moves up. The random run
 * checks each pop against the minimum of an unsorted vector, and checks heap order after every
 * step.
 */
#include "storage/binary_heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "core/date_time.h"
#include "core/xstring.h"

namespace {

using orin::xvector;

// Copies the live elements into a std::vector, so whole arrays can be compared.
template <typename T>
std::vector<T> used(const xvector<T>& v) {
    return std::vector<T>(v.begin(), v.end());
}

// Heap order holds when no element is less than its parent at (i-1)/2; for example, index 4 is
// checked against index 1.
template <typename T>
bool holds_heap_order(const xvector<T>& h) {
    for (std::uint64_t i = 1; i < h.size; ++i) {
        if (orin::adt::element_less(h.data[i], h.data[(i - 1) / 2])) return false;
    }
    return true;
}

TEST(BinaryHeap, PushAndPopKeepArrayOrder) {
    xvector<int> h;
    for (int x : {5, 3, 8, 1}) orin::adt::heap_push(h, x);
    // Trace: 5; 3 swaps up → 3,5; 8 stays; 1 sits under 5, then under 3 → 1,3,8,5. Pop moves 5 to
    // the root, and it sinks below 3 → 3,5,8.
    EXPECT_EQ(used(h), (std::vector<int>{1, 3, 8, 5}));
    orin::adt::heap_pop(h);
    EXPECT_EQ(used(h), (std::vector<int>{3, 5, 8}));
    xvector<int> one;
    orin::adt::heap_push(one, 4);
    orin::adt::heap_pop(one);
    EXPECT_EQ(one.size, 0u);
    orin::adt::heap_pop(one);  // empty: nothing
    EXPECT_EQ(one.size, 0u);
}

TEST(BinaryHeap, TieMovesTheRightChildUp) {
    xvector<double> h;
    // -0.0 and 0.0 compare equal. After the pushes the array is -1, 0, -0, 5, and the pop puts 5
    // at the root over two equal children.
    for (double x : {-1.0, 0.0, -0.0, 5.0}) orin::adt::heap_push(h, x);
    orin::adt::heap_pop(h);
    EXPECT_TRUE(std::signbit(h.data[0]));  // the -0 of the right child
    EXPECT_EQ(h.size, 3u);
}

TEST(BinaryHeap, SiftStepsAnswerIndexes) {
    xvector<int> h;
    for (int x : {1, 5, 5, 9}) h.push_back(x);
    // A leaf cannot sink, and the step answers 0.
    EXPECT_EQ(orin::adt::heap_sift_down_step(h, 3), 0u);  // a leaf
    h.data[0] = 7;                                         // two equal children below
    // 7 over children 5 and 5: the right child rises and 7 lands at index 2, which is the answer.
    EXPECT_EQ(orin::adt::heap_sift_down_step(h, 0), 2u);
    EXPECT_EQ(used(h), (std::vector<int>{5, 5, 7, 9}));
    EXPECT_EQ(orin::adt::heap_sift_up_step(h, 1), 0u);  // equal to its parent: stays
    EXPECT_EQ(used(h), (std::vector<int>{5, 5, 7, 9}));
}

// Int8 compares signed, so -1 comes first; uint8 compares unsigned, so 1 comes before 255. The
// string pops pin the order that element_less gives for xstr, and the date heap puts the earlier
// date at the root.
TEST(BinaryHeap, SignedUnsignedStringAndDateOrders) {
    xvector<std::int8_t> s;
    xvector<std::uint8_t> u;
    for (int x : {1, -1}) orin::adt::heap_push(s, static_cast<std::int8_t>(x));
    for (int x : {255, 1}) orin::adt::heap_push(u, static_cast<std::uint8_t>(x));
    EXPECT_EQ(s.data[0], -1);
    EXPECT_EQ(u.data[0], 1);

    xvector<orin::xstr> w;
    for (const char* t : {"abc", "ab", "\x80z", "b"}) {
        orin::xstr x;
        x.assign(t);
        orin::adt::heap_push(w, x);
    }
    std::vector<std::string> popped;
    while (w.size != 0) {
        popped.emplace_back(w.data[0].view());
        orin::adt::heap_pop(w);
    }
    EXPECT_EQ(popped, (std::vector<std::string>{"\x80z", "ab", "abc", "b"}));

    xvector<orin::date> d;
    orin::adt::heap_push(d, orin::date(2021, 1, 1));
    orin::adt::heap_push(d, orin::date(2020, 12, 31));
    EXPECT_EQ(d.data[0].year, 2020);
}

TEST(BinaryHeap, RandomOperationsMatchSortedModel) {
    const unsigned seed = 20261216;
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    xvector<std::int32_t> h;
    std::vector<std::int32_t> model;
    for (int step = 0; step < 5000; ++step) {
        // Pushes two thirds of the time, and always when empty, so the heap grows overall while
        // pops still happen often.
        if (rng() % 3 != 0 || model.empty()) {
            const auto x = static_cast<std::int32_t>(rng() % 200) - 100;
            orin::adt::heap_push(h, x);
            model.push_back(x);
        } else {
            const auto min = std::min_element(model.begin(), model.end());
            ASSERT_EQ(h.data[0], *min);
            model.erase(min);
            orin::adt::heap_pop(h);
        }
        ASSERT_EQ(h.size, model.size());
        ASSERT_TRUE(holds_heap_order(h));
    }
}

}  // namespace
