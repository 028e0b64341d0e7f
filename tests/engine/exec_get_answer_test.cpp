// The answer columns of the get executor: type, rows and cell bytes of
// every answer form, against a recording container.
#include "engine/get/exec_get.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/cell_value.h"
#include "tests/engine/recording_adt.h"
#include "tests/engine/token_text.h"

namespace orin::db::nosql::nosql_db {
namespace {

using testing::recording_adt;
using testing::token_text;
using cell_bytes = std::array<std::uint8_t, result_cell::value_bytes>;

// The largest u64, used as a sample value.
constexpr std::uint64_t all_ones = std::numeric_limits<std::uint64_t>::max();

template <typename K, typename V>
bool run(recording_adt<K, V>& c, std::string_view op, std::string_view a1, std::string_view a2,
         result_set& out) {
    // Key and value types are given explicitly; token_text turns each view into a token.
    return exec_get<K, V>(c, token_text(op), token_text(a1), token_text(a2), out);
}

// Copies the cell's fixed value bytes into an array so that whole cells compare with ==.
cell_bytes bytes_of(const result_cell& cell) {
    cell_bytes b{};
    for (int i = 0; i < result_cell::value_bytes; ++i) b[i] = cell.value[i];
    return b;
}

TEST(ExecGet, KeyListAnswerIsOneUnnamedColumnOfTheKeyType) {
    recording_adt<std::int8_t, std::uint8_t> container;
    // The list holds keys, not values: -1 is stored in two's complement, filling the first byte
    // with 0xFF, and the other bytes stay zero.
    container.list = {-1, 1, -1};
    result_set out;
    ASSERT_TRUE(run(container, "all", "", "", out));
    ASSERT_EQ(out.count, 1u);
    const result_column& column = out[0];
    EXPECT_TRUE(column.name.is_empty());
    EXPECT_EQ(column.type, (type_desc{0, 0, 0}));
    ASSERT_EQ(column.row_count(), 3u);
    EXPECT_EQ(bytes_of(column.cells[0]), (cell_bytes{0xFF}));
    EXPECT_EQ(bytes_of(column.cells[1]), (cell_bytes{0x01}));
    EXPECT_EQ(bytes_of(column.cells[2]), (cell_bytes{0xFF}));
    // Non-string cells carry no text.
    EXPECT_EQ(column.cells[0].text, nullptr);
}

TEST(ExecGet, AnEmptyListStillGivesAColumn) {
    recording_adt<orin::date, std::uint8_t> container;
    result_set out;
    // A list slot that finds nothing still answers with a column, just with zero rows.
    ASSERT_TRUE(run(container, "gt", "2020-01-01", "", out));
    ASSERT_EQ(out.count, 1u);
    EXPECT_EQ(out[0].type, (type_desc{5, 2, 3}));
    EXPECT_EQ(out[0].row_count(), 0u);
}

TEST(ExecGet, OneRowAnswers) {
    recording_adt<std::int16_t, std::uint8_t> container;
    container.single = -2;
    container.number = 300;
    container.flag = true;
    struct case_t {
        std::string_view op;
        type_desc type;
        cell_bytes bytes;
    };
    // first and nth answer the single key -2 in a key-typed column; count and ptr both report
    // container.number in a column of another type; contain reports the flag.
    const case_t cases[] = {
        {"first", {1, 0, 0}, {0xFE, 0xFF}},
        {"nth", {1, 0, 0}, {0xFE, 0xFF}},
        {"count", {3, 1, 0}, {0x2C, 0x01}},
        {"ptr", {3, 1, 0}, {0x2C, 0x01}},
        {"contain", {0, 1, 0}, {0x01}},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(std::string(c.op));
        result_set out;
        ASSERT_TRUE(run(container, c.op, "1", "", out));
        ASSERT_EQ(out.count, 1u);
        EXPECT_EQ(out[0].type, c.type);
        ASSERT_EQ(out[0].row_count(), 1u);
        EXPECT_EQ(bytes_of(out[0].cells[0]), c.bytes);
    }
    container.flag = false;
    result_set out;
    ASSERT_TRUE(run(container, "ucontain", "1", "", out));
    // With the flag false, ucontain gives a zero first byte.
    EXPECT_EQ(bytes_of(out[0].cells[0]), (cell_bytes{0x00}));
}

TEST(ExecGet, NameQueriesAnswerWithoutASlot) {
    recording_adt<std::int16_t, double> container(container_kind::multiset);
    // con_type and contains give the container kind, kty_name and k the key type name, vty_name
    // the value type name; the argument 12a is ignored.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"con_type", "multiset"}, {"contains", "multiset"}, {"kty_name", "i16"}, {"k", "i16"},
        {"vty_name", "double"},
    };
    for (const auto& [word, name] : cases) {
        SCOPED_TRACE(std::string(word));
        result_set out;
        ASSERT_TRUE(run(container, word, "12a", "", out));
        EXPECT_EQ(container.slot, "");
        ASSERT_EQ(out.count, 1u);
        EXPECT_EQ(out[0].type, (type_desc{4, 2, 2}));
        ASSERT_EQ(out[0].row_count(), 1u);
        EXPECT_EQ(cell_text(out[0].cells[0]), name);
        // The name lives only in the cell text; the value bytes stay zero.
        EXPECT_EQ(bytes_of(out[0].cells[0]), cell_bytes{});
    }
}

// The value column follows V, whatever the key type.
template <typename V>
class ExecGetValueColumn : public ::testing::Test {};

// Two rows per value type, one of them an edge value such as all ones, negative zero, a leap day
// or a default-constructed date or time.
template <typename V>
struct value_sample;
template <> struct value_sample<std::int8_t> { static std::vector<std::int8_t> values() { return {-1, 5}; } };
template <> struct value_sample<std::int32_t> { static std::vector<std::int32_t> values() { return {-2, 5}; } };
template <> struct value_sample<std::uint64_t> { static std::vector<std::uint64_t> values() { return {all_ones, 1}; } };
template <> struct value_sample<float> { static std::vector<float> values() { return {1.5f, -0.0f}; } };
template <> struct value_sample<double> { static std::vector<double> values() { return {1.5, -2}; } };
template <> struct value_sample<orin::date> {
    static std::vector<orin::date> values() { return {orin::date(2024, 2, 29), orin::date()}; }
};
template <> struct value_sample<orin::time> {
    static std::vector<orin::time> values() { return {orin::time(23, 59, 59, 500000000), orin::time()}; }
};
template <> struct value_sample<orin::date_time> {
    static std::vector<orin::date_time> values() {
        return {orin::date_time(orin::date(2024, 2, 29), orin::time(23, 59, 59, 500000000)), orin::date_time()};
    }
};

using value_types = ::testing::Types<std::int8_t, std::int32_t, std::uint64_t, float, double, orin::date,
                                     orin::time, orin::date_time>;
TYPED_TEST_SUITE(ExecGetValueColumn, value_types);

TYPED_TEST(ExecGetValueColumn, ValuesComeBackInTheirOwnColumn) {
    recording_adt<std::int64_t, TypeParam> container;
    container.values = value_sample<TypeParam>::values();
    result_set out;
    ASSERT_TRUE(run(container, "value", "7", "", out));
    // The key token 7 reaches the slot as the i64 7.
    EXPECT_EQ(container.keys, std::vector<std::int64_t>{7});
    ASSERT_EQ(out.count, 1u);
    EXPECT_EQ(out[0].type, desc_for<TypeParam>());
    ASSERT_EQ(out[0].row_count(), container.values.size());
    for (std::size_t i = 0; i < container.values.size(); ++i) {
        result_cell expected;
        // The expected bytes come from set_cell_value, so the check follows each type's cell
        // encoding rather than a literal.
        set_cell_value(expected, container.values[i]);
        EXPECT_EQ(bytes_of(out[0].cells[i]), bytes_of(expected)) << "row " << i;
    }
}

TEST(ExecGet, CellBytesOfTheFixedExamples) {
    recording_adt<std::int32_t, std::int32_t> ints;
    ints.values = {-2, 5};
    result_set out;
    ASSERT_TRUE(run(ints, "value", "1", "", out));
    // A negative i32 fills only the bytes of its own width; the rest of the cell stays zero.
    EXPECT_EQ(bytes_of(out[0].cells[0]), (cell_bytes{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(bytes_of(out[0].cells[1]), (cell_bytes{0x05}));

    recording_adt<orin::date_time, float> stamps;
    stamps.single = orin::date_time(orin::date(2020, 10, 16), orin::time(17, 34, 36, 500000000));
    result_set first;
    ASSERT_TRUE(run(stamps, "first", "", "", first));
    // A datetime key answers in its own type, not in the float value type.
    EXPECT_EQ(first[0].type, (type_desc{5, 2, 5}));
    EXPECT_EQ(bytes_of(first[0].cells[0]),
              (cell_bytes{0xE4, 0x07, 0x0A, 0x10, 0x11, 0x22, 0x24, 0x00, 0x65, 0xCD, 0x1D}));

    recording_adt<orin::time, float> times;
    times.single = orin::time(17, 34, 36, 500000000);
    result_set last;
    ASSERT_TRUE(run(times, "max", "", "", last));
    // max with no argument answers the time key; its cell leaves the first four bytes zero while
    // the remaining bytes match the datetime cell above.
    EXPECT_EQ(bytes_of(last[0].cells[0]), (cell_bytes{0, 0, 0, 0, 0x11, 0x22, 0x24, 0x00, 0x65, 0xCD, 0x1D}));

    recording_adt<float, double> floats;
    floats.values = {1.5};
    result_set value;
    // The key token nan is accepted for a float key, and the answer column holds the value 1.5 set
    // on the container.
    ASSERT_TRUE(run(floats, "value", "nan", "", value));
    EXPECT_EQ(bytes_of(value[0].cells[0]), (cell_bytes{0, 0, 0, 0, 0, 0, 0xF8, 0x3F}));
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
