/*
 * Checks the number-to-text helpers against fixed expected strings. It covers signed and unsigned
 * decimal at each width's limits, hex with case and even-length options, hex-to-binary expansion,
 * fixed six-decimal floats and left padding.
 */
#include "logkit/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using namespace orin::logkit;

// The int64 minimum is included because its magnitude has no int64 value, so its text cannot come
// from negating it first.
TEST(NumberText, DecimalTextOfEveryWidthsExtremes) {
    struct signed_case {
        std::int64_t value;
        const char* text;
    };
    const signed_case cases[] = {
        {0, "0"},
        {-1, "-1"},
        {std::numeric_limits<std::int8_t>::min(), "-128"},
        {std::numeric_limits<std::int16_t>::min(), "-32768"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
    };
    for (const signed_case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decimal_text(c.value), c.text);
    }
    EXPECT_EQ(decimal_text(std::uint64_t{0}), "0");
    EXPECT_EQ(decimal_text(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
}

// The even option adds a leading zero to an odd digit count: 0xabc gives 0ABC, and zero gives 00.
TEST(NumberText, HexTextWithCaseAndEvenLength) {
    struct hex_case {
        std::uint64_t value;
        bool upper;
        bool even;
        const char* text;
    };
    const hex_case cases[] = {
        {0, false, false, "0"},
        {0, false, true, "00"},
        {0xabc, false, false, "abc"},
        {0xabc, true, true, "0ABC"},
        {0x1a2b, false, true, "1a2b"},
        {~std::uint64_t{0}, false, false, "ffffffffffffffff"},
    };
    for (const hex_case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(hex_text(c.value, c.upper, c.even), c.text);
    }
}

// Each hex digit, in either case, becomes four bits. An invalid digit or empty input gives an
// empty string.
TEST(NumberText, BinaryTextOfHexDigits) {
    EXPECT_EQ(binary_text("5"), "0101");
    EXPECT_EQ(binary_text("1f"), "00011111");
    EXPECT_EQ(binary_text("A0"), "10100000");
    EXPECT_EQ(binary_text("1g"), "");
    EXPECT_EQ(binary_text(""), "");
}

// Floats use six decimals and no exponent, and keep the sign of negative zero. pad_left pads with
// '0' by default and never cuts a longer text.
TEST(NumberText, FloatTextAndPadding) {
    EXPECT_EQ(float_text(2.5), "2.500000");
    EXPECT_EQ(float_text(-0.0), "-0.000000");
    EXPECT_EQ(float_text(1e20), "100000000000000000000.000000");
    EXPECT_EQ(pad_left("7", 3), "007");
    EXPECT_EQ(pad_left("1234", 3), "1234");
    EXPECT_EQ(pad_left("ab", 4, ' '), "  ab");
}

}  // namespace
