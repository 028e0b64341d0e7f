/*
 * Tests the in-place range helpers that work on an xvector's raw data and size: rotation, swapping
 * two adjacent blocks, reversal, erasure and insertion. Erasure parks the erased elements past the
 * size, and insertion may grow the buffer. Vectors are built with push_back and read back through
 * begin..end, so only the first size elements are compared, and slots past the size are shown by
 * growing with resize. The last test uses strings to check that elements keep their bytes through
 * these paths.
 */
#include "storage/xvector_ranges.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/xstring.h"
#include "core/xvector.h"

namespace {

using orin::xvector;

xvector<int> make(std::initializer_list<int> values) {
    xvector<int> v;
    for (int x : values) v.push_back(x);
    return v;
}

std::vector<int> used(const xvector<int>& v) { return std::vector<int>(v.begin(), v.end()); }

TEST(XvectorRanges, RotateRightLeftAndWhole) {
    struct Case {
        std::int64_t k;
        std::vector<int> want;
    } cases[] = {{2, {4, 5, 1, 2, 3}}, {-2, {3, 4, 5, 1, 2}}, {5, {1, 2, 3, 4, 5}},
                 {-5, {1, 2, 3, 4, 5}}, {0, {1, 2, 3, 4, 5}}, {1, {5, 1, 2, 3, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        xvector<int> v = make({1, 2, 3, 4, 5});
        orin::adt::range_rotate(v.data, v.size, c.k);
        EXPECT_EQ(used(v), c.want);
    }
    orin::adt::range_rotate<int>(nullptr, 0, 1);  // no array: nothing happens
}

TEST(XvectorRanges, SwapAndReverse) {
    xvector<int> v = make({1, 2, 3, 4, 5});
    // Two blocks of unequal length, [1,2,3] and [4,5], trade places.
    orin::adt::range_swap(v.data, 3, v.data + 3, 2);
    EXPECT_EQ(used(v), (std::vector<int>{4, 5, 1, 2, 3}));
    xvector<int> r = make({1, 2, 3, 4});
    orin::adt::range_reverse(r.data, 4);
    EXPECT_EQ(used(r), (std::vector<int>{4, 3, 2, 1}));
    orin::adt::range_reverse(r.data, 1);
    EXPECT_EQ(used(r), (std::vector<int>{4, 3, 2, 1}));
}

TEST(XvectorRanges, EraseRangeKeepsErasedPastSize) {
    xvector<int> v = make({5, 6, 7, 8});
    // Erasing [1,3) answers 1, the index where the next element now sits. It rotates 6 and 7 past
    // the size, where resize(4) makes them visible again.
    EXPECT_EQ(orin::adt::xvector_erase_range(v, 1, 3), 1u);
    EXPECT_EQ(used(v), (std::vector<int>{5, 8}));
    v.resize(4);
    EXPECT_EQ(used(v), (std::vector<int>{5, 8, 6, 7}));
    EXPECT_EQ(orin::adt::xvector_erase_range(v, 2, 2), 2u);
    // An empty range, or an index equal to the size, erases nothing and answers its own index.
    EXPECT_EQ(orin::adt::xvector_erase_at(v, 4), 4u);
    EXPECT_EQ(used(v), (std::vector<int>{5, 8, 6, 7}));
    EXPECT_EQ(orin::adt::xvector_erase_at(v, 0), 0u);
    EXPECT_EQ(used(v), (std::vector<int>{8, 6, 7}));
}

TEST(XvectorRanges, InsertAtFrontMiddleEndAndGrowth) {
    xvector<int> v = make({1, 2});
    EXPECT_EQ(orin::adt::xvector_insert_at(v, 0, 9), 0u);
    EXPECT_EQ(orin::adt::xvector_insert_at(v, 3, 8), 3u);
    EXPECT_EQ(orin::adt::xvector_insert_at(v, 2, 7), 2u);
    EXPECT_EQ(used(v), (std::vector<int>{9, 1, 7, 2, 8}));
    // Inserting an element of the vector itself, across a growth.
    xvector<int> w = make({4});
    ASSERT_EQ(w.capacity, 2u);
    orin::adt::xvector_insert_at(w, 0, w.data[0]);
    // w.data[1] lives in the buffer that growth from 2 to 6 slots replaces, so its value must be
    // taken before that buffer is released.
    orin::adt::xvector_insert_at(w, 0, w.data[1]);
    EXPECT_EQ(used(w), (std::vector<int>{4, 4, 4}));
    EXPECT_EQ(w.capacity, 6u);
}

TEST(XvectorRanges, StringsKeepTheirBytesThroughRotationAndGrowth) {
    auto xs = [](const char* s) {
        orin::xstr x;
        x.assign(s);
        return x;
    };
    xvector<orin::xstr> v;
    for (const char* s : {"a", "bb", "ccc"}) v.push_back(xs(s));
    orin::adt::xvector_erase_at(v, 0);
    ASSERT_EQ(v.size, 2u);
    v.resize(10);  // growth copies every old slot, the erased one included
    // Slot 2 still holds "a", which the erase moved there.
    EXPECT_EQ(v.data[2].view(), "a");
    EXPECT_EQ(v.data[0].view(), "bb");
    xvector<orin::xstr> copy;
    orin::adt::xvector_assign(copy, v);
    EXPECT_EQ(copy.size, 10u);
    EXPECT_EQ(copy.data[1].view(), "ccc");
}

}  // namespace
