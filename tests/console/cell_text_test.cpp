/*
 * Checks how the console turns result cells into text: value_to_text with a column descriptor from
 * desc_of, and date_to_text and time_to_text directly. Integers print in full at their limits,
 * floats and doubles in fixed notation with nine and seventeen decimals, strings byte for byte,
 * and times with a nanosecond fraction whose trailing zeros are dropped.
 */
#include "console/cell_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>
#include <string>

#include "tests/console/result_builder.h"

namespace {

using orin::element_type;
using orin::console::date_to_text;
using orin::console::time_to_text;
using orin::console::value_to_text;

// Builds a fresh cell for one value and renders it with the descriptor of `type`; the value's C++
// type picks the set_cell_value overload.
template <typename T>
std::string text_of(element_type type, const T& value) {
    orin::result_cell cell;
    orin::set_cell_value(cell, value);
    return value_to_text(orin::desc_of(type), cell);
}

TEST(CellText, IntegersAtTheirLimits) {
    // The int64 minimum is included because its magnitude does not fit in int64.
    EXPECT_EQ(text_of(element_type::i64, std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(text_of(element_type::u64, std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(text_of(element_type::i08, std::int8_t{-1}), "-1");
    EXPECT_EQ(text_of(element_type::u08, std::uint8_t{255}), "255");
    EXPECT_EQ(text_of(element_type::i16, std::int16_t{-32768}), "-32768");
    EXPECT_EQ(text_of(element_type::u16, std::uint16_t{65535}), "65535");
    EXPECT_EQ(text_of(element_type::i32, std::int32_t{0}), "0");
    EXPECT_EQ(text_of(element_type::u32, std::uint32_t{4294967295u}), "4294967295");
}

TEST(CellText, FloatsWithNineAndDoublesWithSeventeenDecimals) {
    EXPECT_EQ(text_of(element_type::float32, 1.5f), "1.500000000");
    // 0.1f is not exact in binary, so nine decimals show the stored value rounding to ...0001.
    EXPECT_EQ(text_of(element_type::float32, 0.1f), "0.100000001");
    EXPECT_EQ(text_of(element_type::float64, 0.1), "0.10000000000000001");
    EXPECT_EQ(text_of(element_type::float64, -2.0), "-2.00000000000000000");
}

TEST(CellText, LargestFloatsPrintWhole) {
    const std::string max_float = text_of(element_type::float32, -FLT_MAX);
    EXPECT_EQ(max_float, "-340282346638528859811704183484516925440.000000000");
    const std::string max_double = text_of(element_type::float64, -DBL_MAX);
    // 1 sign + 309 integer digits + 1 point + 17 decimals = 328 characters, with no exponent form.
    EXPECT_EQ(max_double.size(), 1u + 309 + 1 + 17);
    EXPECT_EQ(max_double.substr(0, 6), "-17976");
    EXPECT_EQ(max_double.substr(max_double.size() - 18), ".00000000000000000");
}

TEST(CellText, StringsDatesAndTimes) {
    orin::result_cell cell;
    // The explicit length keeps the zero byte, which must come back in the text.
    orin::set_cell_text(cell, "a\0b", 3);
    EXPECT_EQ(value_to_text(orin::desc_of(element_type::string), cell), std::string("a\0b", 3));
    orin::result_cell empty;
    EXPECT_EQ(value_to_text(orin::desc_of(element_type::string), empty), "");

    // A default date and time render as these values, while a default date_time below renders all
    // zeros.
    EXPECT_EQ(text_of(element_type::date, orin::date()), "2020-10-16");
    EXPECT_EQ(text_of(element_type::time, orin::time()), "17:34:36");
    // 500000000 ns becomes .5 once trailing zeros are dropped.
    EXPECT_EQ(text_of(element_type::datetime, orin::date_time(orin::date(1999, 1, 2), orin::time(3, 4, 5, 500000000))),
              "1999-01-02 03:04:05.5");
    EXPECT_EQ(text_of(element_type::datetime, orin::date_time()), "0000-00-00 00:00:00");
}

TEST(CellText, UnknownValueClassIsEmpty) {
    orin::result_cell cell;
    orin::set_cell_value(cell, std::uint64_t{42});
    // The unset descriptor renders nothing even though the cell holds a value.
    EXPECT_EQ(value_to_text(orin::unset_column_type, cell), "");
}

TEST(DateText, PadsYearToFourDigitsAndMonthDayToTwo) {
    struct date_case {
        orin::date value;
        const char* text;
    };
    // Years pad to four digits but are never cut (12345), and month and day are not range-checked:
    // month 255 prints as is and day 0 pads to 00.
    const date_case cases[] = {
        {orin::date(0, 1, 1), "0000-01-01"},        {orin::date(5, 9, 9), "0005-09-09"},
        {orin::date(2020, 10, 16), "2020-10-16"}, {orin::date(12345, 12, 31), "12345-12-31"},
        {orin::date(65535, 255, 0), "65535-255-00"},
    };
    for (const date_case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(date_to_text(c.value), c.text);
    }
}

TEST(TimeText, FractionIsNanosecondsWithoutTrailingZeros) {
    struct time_case {
        orin::time value;
        const char* text;
    };
    // The fraction shows as nine digits with trailing zeros removed: 120000 gives 000120000, then
    // 00012. Longer values are not reduced: 1500000000 trims to 15 and 4294967295 prints whole;
    // hours past 23 print too.
    const time_case cases[] = {
        {orin::time(17, 34, 36, 0), "17:34:36"},
        {orin::time(17, 34, 36, 500000000), "17:34:36.5"},
        {orin::time(0, 0, 0, 1), "00:00:00.000000001"},
        {orin::time(0, 0, 0, 120000), "00:00:00.00012"},
        {orin::time(23, 59, 59, 1500000000), "23:59:59.15"},
        {orin::time(23, 59, 59, 4294967295u), "23:59:59.4294967295"},
        {orin::time(200, 7, 8, 0), "200:07:08"},
    };
    for (const time_case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(time_to_text(c.value), c.text);
    }
}

}  // namespace
