/*
 * Tests how orin::set_cell_value packs numbers, dates and times into the 11 value bytes of a
 * result_cell, and how set_cell_text stores text beside them. A cell holds either a value or text.
 * Setting text zeroes the value bytes, and setting a value frees the text. cell_value and
 * cell_text read each back.
 */
#include "core/cell_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using orin::result_cell;

// Copies the value_bytes bytes into ints so that a whole layout is compared at once.
std::vector<int> bytes_of(const result_cell& cell) { return {cell.value, cell.value + result_cell::value_bytes}; }

TEST(CellValue, PinnedLayouts) {
    struct row {
        const char* what;
        result_cell cell;
        std::vector<int> bytes;
    };
    std::vector<row> rows;
    auto add = [&](const char* what, auto value, std::vector<int> bytes) {
        row r{what, {}, std::move(bytes)};
        orin::set_cell_value(r.cell, value);
        rows.push_back(std::move(r));
    };
    // Integers are little-endian from byte 0, and the unused bytes stay zero. A date puts its year
    // in bytes 0-1 (2020 = 0x07e4 gives e4 07) and its month and day in bytes 2-3. A time sits at
    // bytes 4-10 even without a date, with its fraction little-endian in 7-10. So a date_time is
    // the two layouts side by side.
    add("i64 -1", std::int64_t{-1}, {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0, 0, 0});
    add("i08 -2", std::int8_t{-2}, {0xfe, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    add("u16", std::uint16_t{0x1234}, {0x34, 0x12, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    add("i32 min", std::numeric_limits<std::int32_t>::min(), {0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0});
    add("float 1", 1.0f, {0, 0, 0x80, 0x3f, 0, 0, 0, 0, 0, 0, 0});
    add("double -0", -0.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0});
    add("date", orin::date(2020, 10, 16), {0xe4, 0x07, 10, 16, 0, 0, 0, 0, 0, 0, 0});
    add("time", orin::time(17, 34, 36, 0), {0, 0, 0, 0, 17, 34, 36, 0, 0, 0, 0});
    add("time fraction", orin::time(1, 2, 3, 0x0a0b0c0d), {0, 0, 0, 0, 1, 2, 3, 0x0d, 0x0c, 0x0b, 0x0a});
    add("datetime", orin::date_time(orin::date(1, 2, 3), orin::time(4, 5, 6, 7)), {1, 0, 2, 3, 4, 5, 6, 7, 0, 0, 0});
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(bytes_of(r.cell), r.bytes);
        EXPECT_EQ(r.cell.text, nullptr);
        EXPECT_EQ(r.cell.text_length, 0);
    }
}

TEST(CellValue, RoundTrips) {
    result_cell cell;
    orin::set_cell_value(cell, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(orin::cell_value<std::int64_t>(cell), std::numeric_limits<std::int64_t>::min());
    orin::set_cell_value(cell, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(orin::cell_value<std::uint64_t>(cell), std::numeric_limits<std::uint64_t>::max());
    orin::set_cell_value(cell, std::int8_t{-128});
    EXPECT_EQ(orin::cell_value<std::int8_t>(cell), -128);
    orin::set_cell_value(cell, std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(std::isnan(orin::cell_value<double>(cell)));
    orin::set_cell_value(cell, -0.0f);
    EXPECT_TRUE(std::signbit(orin::cell_value<float>(cell)));
    const orin::date_time dt(orin::date(9999, 12, 31), orin::time(23, 59, 59, 999999999));
    orin::set_cell_value(cell, dt);
    EXPECT_TRUE(orin::field_equal(orin::cell_value<orin::date_time>(cell), dt));
    orin::set_cell_value(cell, orin::time(1, 2, 3, 4));
    EXPECT_TRUE(orin::field_equal(orin::cell_value<orin::time>(cell), orin::time(1, 2, 3, 4)));
    orin::set_cell_value(cell, orin::date(2024, 2, 29));
    EXPECT_TRUE(orin::field_equal(orin::cell_value<orin::date>(cell), orin::date(2024, 2, 29)));
}

TEST(CellValue, TextReplacesAndNumbersFreeIt) {
    result_cell cell;
    orin::set_cell_value(cell, std::uint64_t{99});
    // The length, not a zero byte, ends the text, so the embedded zero survives the round trip.
    orin::set_cell_text(cell, std::string("a\0b", 3).data(), 3);
    EXPECT_EQ(orin::cell_text(cell), std::string_view("a\0b", 3));
    EXPECT_EQ(bytes_of(cell), std::vector<int>(11, 0));
    // Empty text allocates nothing: text is null and the length is 0.
    orin::set_cell_text(cell, "", 0);
    EXPECT_EQ(cell.text, nullptr);
    EXPECT_EQ(cell.text_length, 0);
    orin::set_cell_text(cell, "xy", 2);
    // Setting a number after text frees the text and resets both the pointer and the length.
    orin::set_cell_value(cell, std::uint8_t{1});
    EXPECT_EQ(cell.text, nullptr);
    EXPECT_EQ(cell.text_length, 0);
    EXPECT_EQ(cell.value[0], 1);
}

// The length field has 16 bits: longer texts are cut to 65,535 bytes, never
// wrapped to a short or empty text.
TEST(CellValue, OverlongTextIsCutNotWrapped) {
    // In 16 bits, 65536 and 65537 would wrap to 0 and 1 bytes; instead each is cut to 65535.
    const struct {
        std::uint64_t length, kept;
    } rows[] = {{65535, 65535}, {65536, 65535}, {65537, 65535}, {70000, 65535}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.length);
        const std::string text(r.length, 'q');
        result_cell cell;
        orin::set_cell_text(cell, text.data(), text.size());
        EXPECT_EQ(cell.text_length, r.kept);
        EXPECT_EQ(orin::cell_text(cell), std::string(r.kept, 'q'));
    }
}

}  // namespace
