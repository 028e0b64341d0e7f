/*
 * Tests orin::fill_result, which writes an xvector of one element type into a result_set as a
 * single column of cells. The table pins each element type's type_desc triple. Filling an existing
 * set shrinks it to one column, keeps that column's name, and replaces old string cells with cells
 * whose text is null. Empty strings become cells with null text.
 */
#include "core/fill_result.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cell_value.h"

namespace {

using orin::result_set;
using orin::type_desc;
using orin::xvector;

// Builds an xvector from a braced list by pushing each item in order.
template <typename T>
xvector<T> vec(std::initializer_list<T> items) {
    xvector<T> v;
    for (const T& item : items) v.push_back(item);
    return v;
}

// Copies byte by byte, so strings with embedded zero bytes keep them.
orin::xstr str(const std::string& s) {
    orin::xstr x;
    x.resize(s.size(), 0);
    for (std::size_t i = 0; i < s.size(); ++i) x.data[i] = s[i];
    return x;
}

TEST(FillResult, EachRoutineWritesOneTypedColumn) {
    struct row {
        const char* what;
        void (*fill)(result_set&);
        type_desc type;
        std::uint64_t rows;
    };
    // The double row passes an empty vector and still expects one column, with zero rows.
    const row rows[] = {
        {"i64", [](result_set& r) { orin::fill_result(vec<std::int64_t>({-1, 2}), r); }, {3, 0, 0}, 2},
        {"u64", [](result_set& r) { orin::fill_result(vec<std::uint64_t>({7}), r); }, {3, 1, 0}, 1},
        {"float", [](result_set& r) { orin::fill_result(vec<float>({1.5f, 2, 3}), r); }, {2, 2, 1}, 3},
        {"double", [](result_set& r) { orin::fill_result(vec<double>({}), r); }, {3, 2, 1}, 0},
        {"datetime", [](result_set& r) { orin::fill_result(vec<orin::date_time>({{}}), r); }, {5, 2, 5}, 1},
        {"string", [](result_set& r) { orin::fill_result(vec<orin::xstr>({str("a")}), r); }, {4, 2, 2}, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        result_set set;
        r.fill(set);
        ASSERT_EQ(set.count, 1u);
        EXPECT_EQ(set[0].type, r.type);
        EXPECT_EQ(set[0].row_count(), r.rows);
        EXPECT_TRUE(set[0].name.is_empty());
    }
}

TEST(FillResult, I64MinusOneBytes) {
    result_set set;
    orin::fill_result(vec<std::int64_t>({-1}), set);
    const auto& cell = set[0].cells[0];
    // -1 fills the eight low bytes with 0xff, while bytes 8-10 stay zero and no text is attached.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(cell.value[i], 0xff);
    for (int i = 8; i < 11; ++i) EXPECT_EQ(cell.value[i], 0);
    EXPECT_EQ(cell.text, nullptr);
}

TEST(FillResult, RewritesAnExistingSetAndFreesOldStrings) {
    result_set set;
    set.resize(3);
    set[0].name.assign("keep me");
    // Three string cells are filled before the numbers, so the second fill must replace cells that
    // held text. The set also shrinks from three columns to one.
    orin::fill_result(vec<orin::xstr>({str("one"), str("two"), str("three")}), set);
    ASSERT_EQ(set[0].row_count(), 3u);
    orin::fill_result(vec<std::uint64_t>({5, 6}), set);
    EXPECT_EQ(set.count, 1u);
    EXPECT_EQ(set[0].name.view(), "keep me");
    ASSERT_EQ(set[0].row_count(), 2u);
    EXPECT_EQ(orin::cell_value<std::uint64_t>(set[0].cells[1]), 6u);
    EXPECT_EQ(set[0].cells[0].text, nullptr);
    EXPECT_EQ(set[0].cells[1].text, nullptr);
}

TEST(FillResult, StringCells) {
    result_set set;
    // An empty xstr and a default xstr both become null text. The third cell's length keeps its
    // embedded zero, and its value bytes stay zero.
    orin::fill_result(vec<orin::xstr>({str(""), orin::xstr(), str(std::string("z\0z", 3))}), set);
    ASSERT_EQ(set[0].row_count(), 3u);
    EXPECT_EQ(set[0].cells[0].text, nullptr);
    EXPECT_EQ(set[0].cells[0].text_length, 0);
    EXPECT_EQ(set[0].cells[1].text, nullptr);
    EXPECT_EQ(orin::cell_text(set[0].cells[2]), std::string_view("z\0z", 3));
    for (int i = 0; i < 11; ++i) EXPECT_EQ(set[0].cells[2].value[i], 0);
}

TEST(FillResult, DatetimeCellsHoldTheValue) {
    const orin::date_time dt(orin::date(2024, 2, 29), orin::time(8, 9, 10, 11));
    result_set set;
    orin::fill_result(vec<orin::date_time>({dt}), set);
    EXPECT_TRUE(orin::field_equal(orin::cell_value<orin::date_time>(set[0].cells[0]), dt));
}

}  // namespace
