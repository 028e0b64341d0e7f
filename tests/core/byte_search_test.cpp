/*
 * Tests orin::find_bytes and orin::rfind_bytes, which return the index of the first or last match
 * of a pattern or -1, and orin::split, which cuts text at a separator and appends the pieces to an
 * xvector of xstr. The search functions take the index of the range's last byte, not a length, so
 * the helpers below pass size() - 1. For an empty string that wraps to the largest value, which
 * empty_range names. Random cases are checked against std::string::find and rfind.
 */
#include "core/byte_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/test_keys.h"

namespace {

// This is what size() - 1 gives for an empty string, and every call in RefusedArguments that
// passes it returns -1.
constexpr std::uint64_t empty_range = UINT64_MAX;

// "abc" is searched with range 2, and an empty data string arrives as empty_range.
std::int64_t find(const std::string& data, const std::string& pattern) {
    return orin::find_bytes(data.data(), data.size() - 1, pattern.data(), pattern.size());
}
std::int64_t rfind(const std::string& data, const std::string& pattern) {
    return orin::rfind_bytes(data.data(), data.size() - 1, pattern.data(), pattern.size());
}

std::int64_t model_find(const std::string& data, const std::string& pattern) {
    const auto at = data.find(pattern);
    return at == std::string::npos ? -1 : static_cast<std::int64_t>(at);
}
std::int64_t model_rfind(const std::string& data, const std::string& pattern) {
    const auto at = data.rfind(pattern);
    return at == std::string::npos ? -1 : static_cast<std::int64_t>(at);
}

TEST(ByteSearch, RefusedArguments) {
    const char data[] = "abc";
    // Each refused input gives -1 in both directions: null data, empty_range, a null pattern and a
    // zero-length pattern.
    EXPECT_EQ(orin::find_bytes(nullptr, 2, "a", 1), -1);
    EXPECT_EQ(orin::find_bytes(data, empty_range, "a", 1), -1);
    EXPECT_EQ(orin::find_bytes(data, 2, nullptr, 1), -1);
    EXPECT_EQ(orin::find_bytes(data, 2, "a", 0), -1);
    EXPECT_EQ(orin::rfind_bytes(nullptr, 2, "a", 1), -1);
    EXPECT_EQ(orin::rfind_bytes(data, empty_range, "a", 1), -1);
    EXPECT_EQ(orin::rfind_bytes(data, 2, nullptr, 1), -1);
    EXPECT_EQ(orin::rfind_bytes(data, 2, "a", 0), -1);
    const std::string long_pattern(300, 'a');
    EXPECT_EQ(orin::find_bytes(nullptr, 2, long_pattern.data(), 300), -1);
    EXPECT_EQ(orin::rfind_bytes(data, empty_range, long_pattern.data(), 300), -1);
}

TEST(ByteSearch, RangeEndsAtLast) {
    const std::string data = "abcabc";
    EXPECT_EQ(orin::find_bytes(data.data(), 5, "c", 1), 2);
    EXPECT_EQ(orin::find_bytes(data.data(), 0, "a", 1), 0);
    // "bc" at 4 reaches index 5, outside the range that ends at index 4.
    EXPECT_EQ(orin::rfind_bytes(data.data(), 4, "bc", 2), 1);
    // "abca" needs four bytes, but range 2 covers only indexes 0 to 2, so it cannot fit.
    EXPECT_EQ(orin::find_bytes(data.data(), 2, "abca", 4), -1);
    EXPECT_EQ(orin::find_bytes("xyz", 2, "z", 1), 2);
    EXPECT_EQ(orin::rfind_bytes("a\\b\\c", 4, "\\", 1), 3);
    EXPECT_EQ(orin::rfind_bytes("abc", 2, "\\", 1), -1);
}

// Patterns on both sides of the switch between the two methods.
TEST(ByteSearch, OnceAndTwiceAroundTheMethodSwitch) {
    std::mt19937_64 rng(vyr_test::default_seed);
    SCOPED_TRACE(vyr_test::default_seed);
    for (std::uint64_t m : {1u, 2u, 255u, 256u, 257u, 258u, 400u}) {
        SCOPED_TRACE(m);
        std::string pattern = vyr_test::random_bytes(rng, m);
        pattern[0] = 'P';  // no filler byte, so the pattern occurs only where planted
        const std::string filler(100, 'q');
        const std::string once = filler + pattern + filler;
        EXPECT_EQ(find(once, pattern), 100);
        EXPECT_EQ(rfind(once, pattern), 100);
        // The second copy starts after filler, pattern and filler, at 100 + m + 100 = 200 + m; for
        // m = 2 that is 202. The trailing "q" keeps it from ending on the range's last byte.
        const std::string twice = filler + pattern + filler + pattern + "q";
        EXPECT_EQ(find(twice, pattern), 100);
        EXPECT_EQ(rfind(twice, pattern), static_cast<std::int64_t>(200 + m));
        // At the very start and the very end of the range.
        EXPECT_EQ(find(pattern + filler, pattern), 0);
        EXPECT_EQ(rfind(filler + pattern, pattern), 100);
        EXPECT_EQ(find(pattern, pattern), 0);
        EXPECT_EQ(rfind(pattern, pattern), 0);
        // A pattern longer than the range.
        EXPECT_EQ(find(pattern.substr(0, m - 1), pattern), -1);
        EXPECT_EQ(rfind(pattern.substr(1), pattern), -1);
    }
}

// A small alphabet makes many near matches; both methods must agree with
// the standard library everywhere.
TEST(ByteSearch, AgreesWithModelOnRandomText) {
    std::mt19937_64 rng(vyr_test::default_seed + 1);
    SCOPED_TRACE(vyr_test::default_seed + 1);
    for (int round = 0; round < 300; ++round) {
        // One round in three uses a 1-to-6-byte pattern and the rest a 250-to-261-byte pattern, so
        // short and long patterns meet the same kind of text.
        const std::uint64_t m = (round % 3 == 0) ? 1 + rng() % 6 : 250 + rng() % 12;
        auto pick = [&](std::size_t n) {
            std::string s(n, 'a');
            for (auto& c : s) c = static_cast<char>("ab\x80"[rng() % 3]);
            return s;
        };
        const std::string pattern = pick(m);
        std::string data = pick(rng() % 900);
        // Half the rounds plant the pattern at a random position, which may be the very start or
        // end, so matches are not left to chance.
        if (rng() & 1) data.insert(rng() % (data.size() + 1), pattern);
        if (data.empty()) continue;
        ASSERT_EQ(find(data, pattern), model_find(data, pattern)) << "round " << round;
        ASSERT_EQ(rfind(data, pattern), model_rfind(data, pattern)) << "round " << round;
    }
}

// Copies the separator byte by byte into an xstr, splits, and turns each piece back into a
// std::string through view().
std::vector<std::string> pieces_of(const std::string& text, const std::string& separator, bool skip_empty) {
    orin::xstr sep;
    sep.resize(separator.size(), 0);
    for (std::size_t i = 0; i < separator.size(); ++i) sep.data[i] = separator[i];
    orin::xvector<orin::xstr> out;
    orin::split(text.data(), text.size(), sep, out, skip_empty);
    std::vector<std::string> result;
    for (const auto& piece : out) result.emplace_back(piece.view());
    return result;
}

TEST(Split, Pieces) {
    using list = std::vector<std::string>;
    const struct {
        std::string text, separator;
        bool skip_empty;
        list expected;
    } rows[] = {
        {"a,b,,c", ",", true, {"a", "b", "c"}},
        {"a,b,,c", ",", false, {"a", "b", "", "c"}},
        {"a,b,", ",", false, {"a", "b"}},
        {",a", ",", false, {"", "a"}},
        {",a", ",", true, {"a"}},
        {",,", ",", false, {"", ""}},
        {"abc", ",", false, {"abc"}},
        {"abc", "", false, {"abc"}},
        {"", ",", false, {}},
        {"one\r\ntwo\r\n\r\nthree", "\r\n", false, {"one", "two", "", "three"}},
        {"one\r\ntwo\r\n\r\nthree", "\r\n", true, {"one", "two", "three"}},
        {"aaaa", "aa", false, {"", ""}},
    };
    // A trailing separator adds no empty piece ("a,b," gives two) but a leading one does. An empty
    // separator returns the text whole, and empty text gives no pieces. "aaaa" at "aa" matches at
    // 0 and 2, and each match closes an empty piece.
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::PrintToString(r.text) + " at " + ::testing::PrintToString(r.separator));
        EXPECT_EQ(pieces_of(r.text, r.separator, r.skip_empty), r.expected);
    }
}

// split appends to out without clearing it, so the earlier element stays at index 0 and "x" and
// "y" land at 1 and 2.
TEST(Split, AppendsAfterEarlierElements) {
    orin::xvector<orin::xstr> out;
    out.push_back(orin::xstr());
    out[0].assign("earlier");
    orin::xstr comma;
    comma.assign(",");
    orin::split("x,y", 3, comma, out, false);
    ASSERT_EQ(out.size, 3u);
    EXPECT_EQ(out[0].view(), "earlier");
    EXPECT_EQ(out[2].view(), "y");
}

TEST(Split, LongSeparatorUsesTheQuickSearch) {
    const std::string sep(300, '|');
    const std::string text = "left" + sep + "right" + sep;
    EXPECT_EQ(pieces_of(text, sep, false), (std::vector<std::string>{"left", "right"}));
}

}  // namespace
