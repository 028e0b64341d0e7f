/*
 * Tests read_vkey_text, which reads a whole token of the given length as a 64-bit vkey in decimal
 * or 0x/0X hexadecimal, and text_to_integer, which reads a leading decimal number and reports
 * where it stopped. The cases fix the edges: a leading + or blank is allowed, an empty token or a
 * bare 0x reads as 0, and trailing bytes, minus signs, a sign before hex and anything past 2^64 -
 * 1 are refused.
 */
#include "engine/vkey_text.h"

#include <gtest/gtest.h>

#include <string>

namespace orin::db::nosql::nosql_db {
namespace {

// The vkey field is compared only when read is true.
struct vkey_case {
    std::string token;
    bool read;
    std::uint64_t vkey;  // checked only when read
};

TEST(VkeyText, ReadsDecimalAndHexTokensWhole) {
    const vkey_case cases[] = {
        {"31", true, 31},
        {"+31", true, 31},
        {"031", true, 31},  // a leading zero is only a digit
        {"0x1F", true, 31},
        {"0X1f", true, 31},
        {"0x", true, 0},
        {"", true, 0},
        {"\t7", true, 7},
        {"1048576", true, 1048576},
        {"18446744073709551615", true, 18446744073709551615ull},
        {"0xffffffffffffffff", true, 18446744073709551615ull},
        {"1x5", false, 0},
        {"-1", false, 0},
        {"12a", false, 0},
        {"0x1g", false, 0},
        {"+x5", false, 0},
        {"1 ", false, 0},
        // Numbers beyond 64 bits are refused, never wrapped onto a small vkey.
        {"18446744073709551616", false, 0},
        {"36893488147419103232", false, 0},
        {"0x10000000000000000", false, 0},
        {"0x100000000000000000000", false, 0},
    };
    for (const vkey_case& c : cases) {
        SCOPED_TRACE("token \"" + c.token + "\"");
        // Seeding 99 makes a read that never stores its result fail, since no accepted case
        // expects 99.
        std::uint64_t vkey = 99;
        EXPECT_EQ(read_vkey_text(c.token.data(), c.token.size(), vkey), c.read);
        if (c.read) {
            EXPECT_EQ(vkey, c.vkey);
        }
    }
}

// stop is the offset of the first unread byte: "  +42" stops at 5 after the blanks, sign and
// digits, "+" consumes only the sign, and 21 digits stop at 20 while keeping 2^64 - 1.
TEST(VkeyText, TextToIntegerReportsWhereItStopped) {
    struct stop_case {
        std::string text;
        std::uint64_t value;
        std::uint64_t stop;
    };
    const stop_case cases[] = {
        {"42", 42, 2},
        {"  +42", 42, 5},
        {"42 7", 42, 2},
        {"-5", 0, 0},
        {"+", 0, 1},
        {"", 0, 0},
        {"18446744073709551615", 18446744073709551615ull, 20},
        {"184467440737095516150", 18446744073709551615ull, 20},  // stops at the digit that overflows
    };
    for (const stop_case& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        std::uint64_t stop = 99;
        EXPECT_EQ(text_to_integer(c.text.data(), c.text.size(), stop), c.value);
        EXPECT_EQ(stop, c.stop);
    }
}

TEST(VkeyText, NeverReadsPastTheToken) {
    // The bytes after the given length belong to the next token.
    const char digits[] = "12345";
    std::uint64_t vkey = 0;
    // Length 2 of "12345" must give 12, and length 3 of "0x1F" reads "0x1" as 1, so neither read
    // looks past its length.
    ASSERT_TRUE(read_vkey_text(digits, 2, vkey));
    EXPECT_EQ(vkey, 12u);
    ASSERT_TRUE(read_vkey_text("0x1F", 3, vkey));
    EXPECT_EQ(vkey, 1u);
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
