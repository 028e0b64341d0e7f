/*
 * Tests xvector's capacity rule, how new elements start out, and its copy, move and release.
 * Growth reserves exactly twice the requested size. Shrinking keeps both the capacity and the
 * objects past the size, so a later resize within the capacity shows them again. When the array
 * grows, every slot of the old capacity is carried over, not only those below the size.
 */
#include "core/xvector.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/date_time.h"
#include "core/xstring.h"

namespace {

using orin::xvector;

TEST(Xvector, GrowthReservesTwiceTheNewSize) {
    struct step {
        std::uint64_t n;
        std::uint64_t capacity;
    };
    // 1 → 2, 3 → 6, 7 → 14 and 100 → 200. The sizes 0, 6 and 2 fit in the current capacity and
    // change only the size.
    const step steps[] = {{1, 2}, {3, 6}, {0, 6}, {6, 6}, {7, 14}, {2, 14}, {100, 200}};
    xvector<std::uint64_t> v;
    EXPECT_EQ(v.data, nullptr);
    for (const auto& st : steps) {
        SCOPED_TRACE(st.n);
        v.resize(st.n);
        EXPECT_EQ(v.size, st.n);
        EXPECT_EQ(v.capacity, st.capacity);
    }
}

TEST(Xvector, NewElementsAreZeroOrDefault) {
    xvector<std::int32_t> ints;
    ints.resize(5);
    // Checks every slot up to the capacity, not just up to the size, so spare slots must be zero
    // too.
    for (std::uint64_t i = 0; i < ints.capacity; ++i) EXPECT_EQ(ints.data[i], 0);

    xvector<orin::date> dates;
    dates.resize(2);
    // A default-constructed date and time equal these field values, which shows that resize
    // default-constructs class elements.
    EXPECT_TRUE(orin::field_equal(dates[1], orin::date(2020, 10, 16)));
    xvector<orin::time> times;
    times.resize(1);
    EXPECT_TRUE(orin::field_equal(times[0], orin::time(17, 34, 36, 0)));
    xvector<orin::xstr> strings;
    strings.resize(3);
    EXPECT_EQ(strings[2].data, nullptr);
}

TEST(Xvector, ShrinkThenGrowWithinCapacityShowsOldElements) {
    xvector<int> v;
    v.resize(3);
    v[0] = 10;
    v[1] = 11;
    v[2] = 12;
    v.resize(1);
    v.resize(3);
    // Shrinking does not reset elements, so growing back within the capacity shows the old values.
    EXPECT_EQ(v[1], 11);
    EXPECT_EQ(v[2], 12);
}

TEST(Xvector, GrowthKeepsEverySlotOfTheOldCapacity) {
    xvector<orin::xstr> v;
    v.resize(2);  // capacity 4
    // Slots 2 and 3 lie past the size but within the capacity, and are assigned directly.
    for (std::uint64_t i = 0; i < 4; ++i) v.data[i].assign(i % 2 ? "odd" : "even");
    v.resize(1);
    v.resize(5);  // grows: slots 0..3 move, 4..9 are new
    // 5 exceeds capacity 4, so the capacity becomes 2 × 5 = 10.
    EXPECT_EQ(v.capacity, 10u);
    EXPECT_EQ(v[1].view(), "odd");
    EXPECT_EQ(v[3].view(), "odd");
    EXPECT_EQ(v[4].data, nullptr);
}

TEST(Xvector, PushBackOfOwnElementSurvivesGrowth) {
    xvector<orin::xstr> v;
    orin::xstr s;
    s.assign("first");
    v.push_back(s);
    v.push_back(v[0]);  // capacity 2: no growth
    v.push_back(v[0]);  // growth while the source lives in the array
    ASSERT_EQ(v.size, 3u);
    // All three elements read "first", so the source element survives the release of the old
    // array.
    for (const auto& e : v) EXPECT_EQ(e.view(), "first");
}

TEST(Xvector, CopiesAreDeepAndMovesEmptyTheSource) {
    xvector<orin::xstr> a;
    a.resize(1);
    a[0].assign("abc");
    xvector<orin::xstr> b(a);
    b[0].assign("xyz");
    EXPECT_EQ(a[0].view(), "abc");
    EXPECT_EQ(b.capacity, a.capacity);

    xvector<orin::xstr> c(std::move(a));
    EXPECT_EQ(c[0].view(), "abc");
    EXPECT_EQ(a.data, nullptr);
    EXPECT_EQ(a.size, 0u);
}

TEST(Xvector, ImpossibleSizeThrowsAndLeavesVectorAlone) {
    xvector<std::uint64_t> v;
    v.resize(2);
    // Twice this size does not fit in 64 bits. The throw leaves size 2 and capacity 4 untouched.
    EXPECT_THROW(v.resize(UINT64_MAX / 2), std::bad_alloc);
    EXPECT_EQ(v.size, 2u);
    EXPECT_EQ(v.capacity, 4u);
}

TEST(Xvector, DestroyReleasesAndEmpties) {
    xvector<orin::xstr> v;
    v.resize(3);
    v[0].assign("x");
    v.destroy();
    EXPECT_EQ(v.data, nullptr);
    EXPECT_EQ(v.size, 0u);
    EXPECT_EQ(v.capacity, 0u);
    // destroy is called a second time on the already emptied vector.
    v.destroy();
}

}  // namespace
