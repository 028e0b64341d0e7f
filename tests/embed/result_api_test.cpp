/*
 * Tests the C reading API over a result set: counts and bounds, column names, type codes, number,
 * string and date readers, and release by del_datas. The ResultApi fixture builds one
 * orin::result_set with fourteen columns in a fixed order, each holding two equal rows, and hands
 * the C functions a handle to it; tests then read row 1 through cell(). Null, empty and
 * out-of-range inputs answer zero, -1 or null rather than failing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "embed/vyr_embed.h"
#include "tests/console/result_builder.h"

namespace {

using console_test::add_column;
using console_test::add_text;
using console_test::add_value;
using orin::element_type;

// The C API's result_set handle is taken to be the address of an orin::result_set, so this
// converts without copying; the handle is valid only while `set` lives.
const result_set* handle(const orin::result_set& set) { return reinterpret_cast<const result_set*>(&set); }

// One column of every element type, two rows each.
class ResultApi : public ::testing::Test {
protected:
    void SetUp() override {
        // Column indices follow this order (i08 is 0, the string is 10, datetime is 13);
        // ColumnTypes, cell(n) and the bound checks against 13 and 14 all depend on it.
        add_value<std::int8_t>(add_column(set_, "i08", element_type::i08), -5);
        add_value<std::uint8_t>(add_column(set_, "u08", element_type::u08), 250);
        add_value<std::int16_t>(add_column(set_, "i16", element_type::i16), -30000);
        add_value<std::uint16_t>(add_column(set_, "u16", element_type::u16), 60000);
        add_value<std::int32_t>(add_column(set_, "i32", element_type::i32), -2000000000);
        add_value<std::uint32_t>(add_column(set_, "u32", element_type::u32), 4000000000u);
        add_value<std::int64_t>(add_column(set_, "i64", element_type::i64), INT64_MIN);
        // Named "vkey" rather than after its type, so ColumnNames can check a name that differs
        // from the type word.
        add_value<std::uint64_t>(add_column(set_, "vkey", element_type::u64), UINT64_MAX);
        add_value(add_column(set_, "float", element_type::float32), 1.5f);
        add_value(add_column(set_, "double", element_type::float64), -0.25);
        add_text(add_column(set_, "string", element_type::string), "\xE4\xB8\xAD" "x");
        add_value(add_column(set_, "date", element_type::date), orin::date(2024, 2, 29));
        add_value(add_column(set_, "time", element_type::time), orin::time(17, 34, 36, 120000));
        add_value(add_column(set_, "datetime", element_type::datetime),
                  orin::date_time(orin::date(1999, 12, 31), orin::time(23, 59, 58, 7)));
        // Copies each column's first cell as a second row, which gives rows_of 2 and makes row 1,
        // the one cell() reads, exist.
        for (std::uint64_t c = 0; c < set_.count; ++c) set_[c].cells.push_back(orin::result_cell(set_[c].cells[0]));
    }

    const result_set* set() const { return handle(set_); }
    // at takes the row first and the column second; this reads row 1, the copied cell.
    const result_cell* cell(int column) const { return at(1, static_cast<std::uint64_t>(column), set()); }

    orin::result_set set_;
};

TEST_F(ResultApi, CountsAndBounds) {
    EXPECT_EQ(cols_of(set()), 14u);
    EXPECT_EQ(rows_of(set()), 2u);
    // With 2 rows and 14 columns, row index 2 and column index 14 are each one past the end.
    EXPECT_NE(at(1, 13, set()), nullptr);
    EXPECT_EQ(at(2, 0, set()), nullptr);
    EXPECT_EQ(at(0, 14, set()), nullptr);
    EXPECT_EQ(at(UINT64_MAX, UINT64_MAX, set()), nullptr);
    EXPECT_NE(col_of(set(), 13), nullptr);
    EXPECT_EQ(col_of(set(), 14), nullptr);
    // col_of takes a signed index, so -1 must be refused rather than wrapped to a large column.
    EXPECT_EQ(col_of(set(), -1), nullptr);
}

TEST_F(ResultApi, NullAndEmptySetsAnswerNothing) {
    EXPECT_EQ(rows_of(nullptr), 0u);
    EXPECT_EQ(cols_of(nullptr), 0u);
    EXPECT_EQ(col_of(nullptr, 0), nullptr);
    int length = 77;
    // A null set returns null and leaves the length output untouched, here still 77.
    EXPECT_EQ(col_name(&length, nullptr, 0), nullptr);
    EXPECT_EQ(length, 77);
    EXPECT_EQ(at(0, 0, nullptr), nullptr);
    print(nullptr);
    del_datas(nullptr);
    orin::result_set empty;
    EXPECT_EQ(rows_of(handle(empty)), 0u);
    EXPECT_EQ(cols_of(handle(empty)), 0u);
    EXPECT_EQ(at(0, 0, handle(empty)), nullptr);
}

TEST_F(ResultApi, ColumnNames) {
    int length = 0;
    const char* name = col_name(&length, set(), 7);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(length, 4);
    // Five bytes are compared so that the NUL after the four name bytes is checked too; the length
    // counts only the four.
    EXPECT_EQ(std::string(name, 5), std::string("vkey\0", 5));
    length = 77;
    EXPECT_EQ(col_name(&length, set(), -1), nullptr);
    EXPECT_EQ(col_name(&length, set(), 14), nullptr);
    EXPECT_EQ(length, 77);
    orin::result_set unnamed;
    unnamed.resize(1);  // a column whose name never got storage
    EXPECT_EQ(col_name(&length, handle(unnamed), 0), nullptr);
    // Unlike an out-of-range index, which leaves length alone, a column with no stored name
    // returns null and writes length 0.
    EXPECT_EQ(length, 0);
}

TEST_F(ResultApi, ColumnTypes) {
    struct type_case {
        int column;
        int size;
        int type;
        int sign;
    };
    // Fields are column, size, type, sign. The integer columns are type 0 with sign 0 when signed
    // and 1 when unsigned; float32 and float64 are both type 1, told apart by size 4 or 8; string,
    // date, time and datetime are types 2 to 5 at size 8; every non-integer column has sign 1.
    const type_case cases[] = {
        {0, 1, 0, 0}, {1, 1, 0, 1}, {2, 2, 0, 0}, {3, 2, 0, 1},  {4, 4, 0, 0},  {5, 4, 0, 1},  {6, 8, 0, 0},
        {7, 8, 0, 1}, {8, 4, 1, 1}, {9, 8, 1, 1}, {10, 8, 2, 1}, {11, 8, 3, 1}, {12, 8, 4, 1}, {13, 8, 5, 1},
    };
    for (const type_case& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(val_size(col_of(set(), c.column)), c.size);
        EXPECT_EQ(val_type(col_of(set(), c.column)), c.type);
        EXPECT_EQ(val_sign(col_of(set(), c.column)), c.sign);
    }
    orin::result_set unset;
    unset.resize(1);  // type (5, 2, 6) until a writer sets one
    EXPECT_EQ(val_type(col_of(handle(unset), 0)), -1);
    EXPECT_EQ(val_size(nullptr), 0);
    EXPECT_EQ(val_type(nullptr), -1);
}

TEST_F(ResultApi, NumberReaders) {
    EXPECT_EQ(as_int8(cell(0)), -5);
    EXPECT_EQ(as_uint8(cell(0)), 251);  // the same bits read unsigned
    EXPECT_EQ(as_uint8(cell(1)), 250);
    EXPECT_EQ(as_int16(cell(2)), -30000);
    EXPECT_EQ(as_uint16(cell(3)), 60000);
    EXPECT_EQ(as_int32(cell(4)), -2000000000);
    EXPECT_EQ(as_uint32(cell(5)), 4000000000u);
    EXPECT_EQ(as_int64(cell(6)), INT64_MIN);
    EXPECT_EQ(as_uint64(cell(7)), UINT64_MAX);
    // UINT64_MAX read as a signed 64-bit value has all bits set, which is -1.
    EXPECT_EQ(as_int64(cell(7)), -1);
    EXPECT_EQ(as_float(cell(8)), 1.5f);
    EXPECT_EQ(as_double(cell(9)), -0.25);
    EXPECT_EQ(as_uint64(nullptr), 0u);
}

TEST_F(ResultApi, StringReaderCopiesTheBytes) {
    char* bytes = nullptr;
    std::uint64_t length = 0;
    // as_str hands back a copy of the bytes, which the caller owns and frees with std::free.
    as_str(&bytes, &length, cell(10));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(bytes, length), "\xE4\xB8\xAD" "x");
    std::free(bytes);

    orin::result_set empty_text;
    add_text(add_column(empty_text, "s", element_type::string), "");
    // Preset to 9 so that the check shows as_str wrote the length for the empty text.
    length = 9;
    as_str(&bytes, &length, at(0, 0, handle(empty_text)));
    EXPECT_EQ(length, 0u);
    std::free(bytes);
}

TEST_F(ResultApi, DateAndTimeReaders) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, fraction = 0;
    as_date(&year, &month, &day, cell(11));
    // Packs the parts into one number so one expectation checks all three: 2024, 2, 29 gives
    // 20240229.
    EXPECT_EQ(year * 10000 + month * 100 + day, 20240229);
    as_time(&hour, &minute, &second, &fraction, cell(12));
    EXPECT_EQ(hour * 10000 + minute * 100 + second, 173436);
    EXPECT_EQ(fraction, 120000);
    as_datetime(&year, &month, &day, &hour, &minute, &second, &fraction, cell(13));
    EXPECT_EQ(year * 10000 + month * 100 + day, 19991231);
    EXPECT_EQ(hour * 10000 + minute * 100 + second, 235958);
    EXPECT_EQ(fraction, 7);
    as_time(&hour, &minute, &second, &fraction, cell(13));  // the time part of a datetime
    EXPECT_EQ(hour * 10000 + minute * 100 + second, 235958);
    as_date(&year, &month, &day, cell(13));  // the date part of a datetime
    EXPECT_EQ(year, 1999);
}

TEST(ResultApiRelease, DelDatasReleasesAnAllocatedSet) {
    auto* set = new orin::result_set;
    add_text(add_column(*set, "s", element_type::string), "some text that is released");
    // The set comes from new, and del_datas takes it over: the test does not delete it afterwards.
    del_datas(reinterpret_cast<result_set*>(set));  // ASan reports a leak or a double free here
}

}  // namespace
