/*
 * Checks the parsers that turn text into 32- and 64-bit numbers, signed and unsigned. Each row
 * gives one text and the value every parser must answer for it, so a change in prefix, sign or
 * saturation handling shows in the row that trips.
 */
#include "binengine/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using namespace orin::db::nosql;

constexpr std::uint64_t u64_max = std::numeric_limits<std::uint64_t>::max();

// Base 0 follows a 0x, 0b or leading-0 prefix; base 10 reads digits only, so 0x10 stops at x and
// gives 0.
struct unsigned_case {
    const char* text;
    std::uint64_t prefixed;  // parse_u64 base 0
    std::uint64_t decimal;   // parse_u64 base 10
};

// Leading blanks and one plus sign are skipped; any minus, a second sign or a blank after the sign
// gives 0. Base 2 and base 8 read each decimal digit at its face value, so 0B12 is 1×2+2 = 4 and
// 09 is 9. The long zero-led row is read in base 8, where twenty digits stay below 2^64 (8^21 is
// 2^63) and do not saturate, while base 10 saturates.
const unsigned_case unsigned_cases[] = {
    {"", 0, 0},
    {"abc", 0, 0},
    {"42", 42, 42},
    {"  \t\n+42", 42, 42},
    {"12ab", 12, 12},
    {"0x10", 16, 0},
    {"0X1f", 31, 0},
    {"0b101", 5, 0},
    {"0B12", 4, 0},   // base 2 takes every decimal digit at its value
    {"010", 8, 10},
    {"09", 9, 9},     // base 8 likewise
    {"0009", 9, 9},
    {"-5", 0, 0},
    {"+-5", 0, 0},
    {"++5", 0, 0},
    {"+ 5", 0, 0},
    {"0", 0, 0},
    {"0x", 0, 0},
    {"5 6", 5, 5},
    {"18446744073709551615", u64_max, u64_max},
    {"18446744073709551616", u64_max, u64_max},
    {"99999999999999999999999", u64_max, u64_max},
    // octal with every decimal digit at its value; decimal with leading zeros
    {"000000000000000000000018446744073709551616", 298607849811399566u, u64_max},
    {"0xffffffffffffffffff", u64_max, 0},
};

TEST(ParseU64, PrefixedAndDecimalReadings) {
    for (const unsigned_case& c : unsigned_cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_u64(c.text, 0), c.prefixed);
        EXPECT_EQ(parse_u64(c.text, 10), c.decimal);
    }
}

// Views cut from a longer string give 123 and 12, so each parser stops at the end of its view.
TEST(ParseU64, ReadsOnlyItsLength) {
    const std::string text = "123456";
    EXPECT_EQ(parse_u64(std::string_view(text).substr(0, 3), 10), 123u);
    EXPECT_EQ(parse_u64(std::string_view(text).substr(0, 2), 0), 12u);
    EXPECT_EQ(parse_u64(std::string_view{}, 0), 0u);
    EXPECT_EQ(parse_dec_u32(std::string_view{}), 0u);
}

TEST(Parse32, DecimalPrefixedAndSigned) {
    struct case32 {
        const char* text;
        std::uint32_t dec_u32;
        std::uint32_t u32;
        std::int32_t i32;
    };
    // 2147483648 is not an int literal, hence -2147483647 - 1. The unsigned parsers give 0 for any
    // minus, while parse_i32 takes a minus before a prefix (-0x10 is -16), and all three saturate.
    const case32 cases[] = {
        {"7", 7, 7, 7},
        {"0x1FF", 0, 511, 511},
        {"256", 256, 256, 256},
        {"-1", 0, 0, -1},
        {"-0x10", 0, 0, -16},
        {"4294967295", 4294967295u, 4294967295u, 2147483647},
        {"4294967296", 4294967295u, 4294967295u, 2147483647},
        {"-2147483648", 0, 0, -2147483647 - 1},
        {"-2147483649", 0, 0, -2147483647 - 1},
        {"2147483648", 2147483648u, 2147483648u, 2147483647},
        {" 12x", 12, 12, 12},
    };
    for (const case32& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_dec_u32(c.text), c.dec_u32);
        EXPECT_EQ(parse_u32(c.text), c.u32);
        EXPECT_EQ(parse_i32(c.text), c.i32);
    }
}

// Too large gives the maximum and too negative the minimum, and a minus may be followed by a 0b or
// octal prefix.
TEST(ParseI64, SaturatesBySign) {
    EXPECT_EQ(parse_i64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(parse_i64("9223372036854775808"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(parse_i64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(parse_i64("-99999999999999999999"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(parse_i64("-0b11"), -3);
    EXPECT_EQ(parse_i64("-017"), -15);
}

}  // namespace
