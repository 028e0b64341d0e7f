/*
 * Tests the xstr byte string: how it grows, where it keeps its trailing zero byte, and how it
 * compares. The helpers build an xstr from any bytes, embedded zeros included, by calling resize
 * and then memcpy, and read it back through view. signed_order is the reference order for the
 * random comparison test. The expected capacities fix the growth rule: the first allocation is
 * exactly size plus one, each later growth reserves twice the new size plus one, and shrinking
 * keeps the buffer. compare returns the index plus one of the first differing byte, with a sign,
 * so only that sign is checked against the reference.
 */
#include "core/xstring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include "tests/support/test_keys.h"

namespace {

using orin::xstr;

// Resizing with zero fill first creates the buffer and its terminator. For empty bytes this still
// allocates one byte, so make("") has non-null data, unlike a default xstr.
xstr make(const std::string& bytes) {
    xstr s;
    s.resize(bytes.size(), 0);
    if (!bytes.empty()) std::memcpy(s.data, bytes.data(), bytes.size());
    return s;
}

// Copies exactly size bytes, so embedded zeros survive, which reading through c_str would not do.
std::string bytes_of(const xstr& s) { return std::string(s.view()); }

// The reference order: bytes as signed 8-bit values, a proper prefix first.
int signed_order(const std::string& a, const std::string& b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        // Casting to signed char puts 0x80 (-128) before 'A' (65), the same order compare uses.
        const auto x = static_cast<signed char>(a[i]);
        const auto y = static_cast<signed char>(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    // When one string is a proper prefix of the other, the shorter one comes first: "ab" before
    // "abc" gives -1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Reduces compare's index-based result, such as -3, to -1, 0 or 1 so it can be matched against
// signed_order.
int sign(std::int64_t v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

TEST(Xstring, DefaultHoldsNothing) {
    xstr s;
    EXPECT_EQ(s.data, nullptr);
    EXPECT_EQ(s.size, 0u);
    EXPECT_EQ(s.capacity, 0u);
    // c_str gives an empty text even while data is null.
    EXPECT_STREQ(s.c_str(), "");
}

TEST(Xstring, CopyOfDefaultHasOneZeroByte) {
    const xstr empty;
    const xstr copy(empty);
    ASSERT_NE(copy.data, nullptr);
    EXPECT_EQ(copy.size, 0u);
    // Copying a default string allocates exactly one byte for the terminator instead of keeping a
    // null pointer.
    EXPECT_EQ(copy.capacity, 1u);
    EXPECT_EQ(copy.data[0], 0);
}

TEST(Xstring, FirstAllocationExactThenDoubledAndFilledToCapacity) {
    xstr s;
    s.resize(5, 'x');
    // First allocation is exact: 5 bytes plus the zero give capacity 6.
    EXPECT_EQ(s.capacity, 6u);
    EXPECT_EQ(bytes_of(s), "xxxxx");
    EXPECT_EQ(s.data[5], 0);

    s.resize(6, 'y');
    // 6 bytes plus the zero need 7, which is more than 6, so the capacity becomes twice that need:
    // 2 × 7 = 14.
    EXPECT_EQ(s.capacity, 14u);
    EXPECT_EQ(bytes_of(s), "xxxxxy");
    EXPECT_EQ(s.data[6], 0);
    // Bytes past the terminator, up to the capacity, also receive the fill character.
    for (int i = 7; i < 14; ++i) EXPECT_EQ(s.data[i], 'y') << "byte " << i;
}

TEST(Xstring, GrowthSequenceFromEmpty) {
    struct step {
        std::uint64_t n;
        std::uint64_t capacity;
    };
    // Whenever n + 1 exceeds the capacity, the capacity becomes 2 × (n + 1). So 1 needs 2 → 4, 4
    // needs 5 → 10, 10 needs 11 → 22, and 30 needs 31 → 62. 3 and 9 fit exactly, and 2 shrinks
    // without releasing anything.
    const step steps[] = {{0, 1}, {1, 4}, {3, 4}, {4, 10}, {9, 10}, {10, 22}, {2, 22}, {30, 62}};
    xstr s;
    for (const auto& st : steps) {
        SCOPED_TRACE(st.n);
        s.resize(st.n, 0);
        EXPECT_EQ(s.size, st.n);
        EXPECT_EQ(s.capacity, st.capacity);
        EXPECT_EQ(s.data[st.n], 0);
    }
}

TEST(Xstring, ShrinkKeepsCapacityAndMovesTheZero) {
    xstr s = make("abcdef");
    const auto capacity = s.capacity;
    s.resize(2, 0);
    EXPECT_EQ(s.capacity, capacity);
    EXPECT_EQ(bytes_of(s), "ab");
    EXPECT_EQ(s.data[2], 0);
    EXPECT_STREQ(s.c_str(), "ab");
}

TEST(Xstring, ImpossibleSizeThrowsAndLeavesStringAlone) {
    xstr s = make("abc");
    // Neither UINT64_MAX nor its half can be reserved once the terminator and the doubling are
    // added. The throw has to happen before the string is touched.
    EXPECT_THROW(s.resize(UINT64_MAX, 0), std::bad_alloc);
    EXPECT_THROW(s.resize(UINT64_MAX / 2, 0), std::bad_alloc);
    EXPECT_EQ(bytes_of(s), "abc");
}

TEST(Xstring, AssignNullChangesNothingAndEmptyTextAllocatesOneByte) {
    xstr s;
    // A null source is ignored and allocates nothing.
    s.assign(nullptr);
    EXPECT_EQ(s.data, nullptr);
    s.assign("");
    ASSERT_NE(s.data, nullptr);
    EXPECT_EQ(s.size, 0u);
    EXPECT_EQ(s.capacity, 1u);

    s.assign("hello world");
    const auto capacity = s.capacity;
    // A shorter text reuses the existing buffer.
    s.assign("hi");
    EXPECT_EQ(bytes_of(s), "hi");
    EXPECT_EQ(s.capacity, capacity);
    // Null also leaves a non-empty text as it is; it does not clear it.
    s.assign(nullptr);
    EXPECT_EQ(bytes_of(s), "hi");
    s.assign("hello");  // longer than the size, within the capacity
    EXPECT_EQ(bytes_of(s), "hello");
    EXPECT_EQ(s.capacity, capacity);
}

TEST(Xstring, AssignFromOwnBytes) {
    xstr s = make("abcdef");
    // The source lies inside the destination's own buffer, so the copy has to handle overlapping
    // bytes.
    s.assign(s.data + 2);
    EXPECT_EQ(bytes_of(s), "cdef");
}

TEST(Xstring, CompareGivesIndexOfFirstDifference) {
    struct row {
        std::string a, b;
        std::int64_t expected;
    };
    // Expected values are ±(index + 1) of the first difference. A proper prefix counts the shorter
    // length plus one, so "ab" vs "abc" gives -3. "x\x7f" vs "x\x80" gives 2 because 0x80 is
    // negative as a signed byte. Bytes after an embedded zero are still compared.
    const row rows[] = {
        {"abc", "abd", -3},   {"abd", "abc", 3},   {"ab", "abc", -3},
        {"abc", "ab", 3},     {"abc", "abc", 0},   {"", "", 0},
        {"", "a", -1},        {"a", "", 1},        {"\x80", "A", -1},
        {"A", "\x80", 1},     {"\xff", std::string(1, '\0'), -1}, {std::string("a\0b", 3), std::string("a\0c", 3), -3},
        {"x\x7f", "x\x80", 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::PrintToString(r.a) + " vs " + ::testing::PrintToString(r.b));
        EXPECT_EQ(make(r.a).compare(make(r.b)), r.expected);
    }
}

TEST(Xstring, CompareCstrTreatsNullAsEmpty) {
    // Null compares like empty text, both for a default string and for an allocated empty one.
    EXPECT_EQ(xstr().compare_cstr(nullptr), 0);
    EXPECT_EQ(make("").compare_cstr(nullptr), 0);
    EXPECT_EQ(make("a").compare_cstr(nullptr), 1);
    EXPECT_EQ(make("abc").compare_cstr("abd"), -3);
    EXPECT_EQ(make("abc").compare_cstr("ab"), 3);
    EXPECT_EQ(make("\x80").compare_cstr("A"), -1);
}

TEST(Xstring, CompareMatchesSignedByteOrderOnRandomStrings) {
    std::mt19937_64 rng(vyr_test::default_seed);
    SCOPED_TRACE(vyr_test::default_seed);
    for (int i = 0; i < 2000; ++i) {
        // b either keeps a random-length prefix of a plus a short random tail, or is unrelated.
        // This makes prefix and equal pairs common.
        const std::string a = vyr_test::random_bytes(rng, rng() % 6);
        const std::string b = (rng() & 1) ? a.substr(0, rng() % (a.size() + 1)) + vyr_test::random_bytes(rng, rng() % 3)
                                          : vyr_test::random_bytes(rng, rng() % 6);
        // ASSERT stops at the first mismatch, and the seed in the trace reproduces the same
        // sequence.
        ASSERT_EQ(sign(make(a).compare(make(b))), signed_order(a, b))
            << ::testing::PrintToString(a) << " vs " << ::testing::PrintToString(b);
    }
}

TEST(Xstring, EraseRange) {
    struct row {
        std::string text;
        std::uint64_t first, last;
        bool ok;
        std::string after;
    };
    // first and last are inclusive positions, so 1..2 removes "bc". last must be below the size
    // and first must not exceed last; otherwise erase_range returns false and leaves the text
    // unchanged. An empty string accepts no range.
    const row rows[] = {
        {"abcdef", 1, 2, true, "adef"},   {"abcdef", 3, 5, true, "abc"},    {"abcdef", 0, 5, true, ""},
        {"abcdef", 2, 2, true, "abdef"},  {"abcdef", 3, 2, false, "abcdef"}, {"abcdef", 0, 6, false, "abcdef"},
        {"", 0, 0, false, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text + " " + std::to_string(r.first) + ".." + std::to_string(r.last));
        xstr s = make(r.text);
        const auto capacity = s.capacity;
        EXPECT_EQ(s.erase_range(r.first, r.last), r.ok);
        EXPECT_EQ(bytes_of(s), r.after);
        // Erasing never gives capacity back, and the zero byte moves to the new size.
        EXPECT_EQ(s.capacity, capacity);
        if (s.data != nullptr) {
            EXPECT_EQ(s.data[s.size], 0);
        }
    }
}

TEST(Xstring, AppendIncludingItself) {
    xstr s = make("ab");
    s.append(make("cd"));
    EXPECT_EQ(bytes_of(s), "abcd");
    // Appending a string to itself requires the source bytes to be read correctly while the buffer
    // grows.
    s.append(s);
    EXPECT_EQ(bytes_of(s), "abcdabcd");
    s.append(xstr());
    EXPECT_EQ(bytes_of(s), "abcdabcd");
}

TEST(Xstring, ConcatenationsAreExactAndLeaveOperandsAlone) {
    const xstr a = make("ab");
    const xstr b = make(std::string("c\0d", 3));
    struct row {
        xstr result;
        std::string expected;
    };
    // Null C strings act as empty. concat_char_left prepends its character even when that
    // character is zero.
    const row rows[] = {
        {orin::adt::string::concat(a, b), std::string("abc\0d", 5)},
        {orin::adt::string::concat_cstr(a, "xy"), "abxy"},
        {orin::adt::string::concat_cstr(a, nullptr), "ab"},
        {orin::adt::string::concat_cstr_left("xy", b), std::string("xyc\0d", 5)},
        {orin::adt::string::concat_cstr_left(nullptr, a), "ab"},
        {orin::adt::string::concat_char_left('\0', a), std::string("\0ab", 3)},
        {orin::adt::string::concat(xstr(), xstr()), ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::PrintToString(r.expected));
        EXPECT_EQ(bytes_of(r.result), r.expected);
        // Concatenation results are sized exactly at size + 1, not with the doubled growth
        // capacity.
        EXPECT_EQ(r.result.capacity, r.result.size + 1);
    }
    EXPECT_EQ(bytes_of(a), "ab");
    EXPECT_EQ(bytes_of(b), std::string("c\0d", 3));
}

TEST(Xstring, CopiesAreDeepAndMovesEmptyTheSource) {
    xstr a = make("abc");
    xstr b(a);
    b.data[0] = 'z';
    EXPECT_EQ(bytes_of(a), "abc");
    // A copy's capacity is exact: 3 bytes plus the zero.
    EXPECT_EQ(b.capacity, 4u);

    xstr c;
    c = a;
    EXPECT_EQ(bytes_of(c), "abc");
    EXPECT_NE(c.data, a.data);

    xstr d(std::move(a));
    EXPECT_EQ(bytes_of(d), "abc");
    // Moving leaves the source in the same state as a default-constructed string.
    EXPECT_EQ(a.data, nullptr);
    EXPECT_EQ(a.size, 0u);
    EXPECT_EQ(a.capacity, 0u);
}

}  // namespace
