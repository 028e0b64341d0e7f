#include "engine/get/exec_get.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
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

constexpr std::uint64_t all_ones = std::numeric_limits<std::uint64_t>::max();

template <typename K, typename V>
bool run(recording_adt<K, V>& c, std::string_view op, std::string_view a1, std::string_view a2,
         result_set& out) {
    return exec_get<K, V>(c, token_text(op), token_text(a1), token_text(a2), out);
}

cell_bytes bytes_of(const result_cell& cell) {
    cell_bytes b{};
    for (int i = 0; i < result_cell::value_bytes; ++i) b[i] = cell.value[i];
    return b;
}

// One word: which slot it calls and what the slot receives (i08 keys, so key
// arguments also show the narrowing).
struct call_case {
    std::string_view op, a1, a2;
    std::string_view slot;                 // empty: no slot called
    std::vector<std::int8_t> keys;
    std::vector<std::uint64_t> numbers;
};

TEST(ExecGet, EachWordCallsItsSlotWithItsArguments) {
    const call_case cases[] = {
        {"all", "12a", "", "get_all", {}, {}},
        {"count", "12a", "", "get_count", {}, {}},
        {"contain", "300", "", "get_contain", {44}, {}},
        {"c", "", "", "get_contain", {0}, {}},
        {"ucontain", "-129", "", "get_ucontain", {127}, {}},
        {"eq", "", "", "get_eq", {0}, {}},
        {"eq", "0x80", "", "get_eq", {-128}, {}},
        {"gt", "1", "", "get_gt", {1}, {}},
        {"ge", "2", "", "get_ge", {2}, {}},
        {"lt", "3", "", "get_lt", {3}, {}},
        {"le", "4", "", "get_le", {4}, {}},
        {"lege", "300", "5", "get_lege", {44, 5}, {}},
        {"lege", "5", "", "get_lege", {5, 0}, {}},
        {"ltge", "1", "2", "get_ltge", {1, 2}, {}},
        {"legt", "1", "2", "get_legt", {1, 2}, {}},
        {"ltgt", "1", "2", "get_ltgt", {1, 2}, {}},
        {"idx_of", "9", "", "get_idx", {9}, {}},
        {"rank", "7", "", "get_rank", {7}, {}},
        {"ptr", "6", "", "get_ptr", {6}, {}},
        {"first", "", "", "get_first", {}, {}},
        {"last", "", "", "get_last", {}, {}},
        {"max", "", "", "get_max", {}, {}},
        {"min", "", "", "get_min", {}, {}},
        {"nth", "", "", "get_nth", {}, {0}},
        {"nth", "0x10", "", "get_nth", {}, {16}},
        {"nth", "010", "", "get_nth", {}, {8}},
        {"val", "42", "", "get_val", {}, {42}},
        {"ptr_n", "5", "", "get_ptr_n", {}, {5}},
        {"ptr_p", "6", "", "get_ptr_p", {}, {6}},
        {"first_k", "", "", "get_first_k", {}, {0}},
        {"last_k", "3", "", "get_last_k", {}, {3}},
        {"max_k", "4", "", "get_max_k", {}, {4}},
        {"min_k", "5", "", "get_min_k", {}, {5}},
        {"range", "2", "", "get_range", {}, {2, 0}},
        {"range", "1", "18446744073709551615", "get_range", {}, {1, all_ones}},
        {"value", "-1", "", "get_value", {-1}, {}},
        {"ptr_at", "12a", "", "", {}, {}},
        {"value_of", "1", "", "", {}, {}},
        {"GT", "1", "", "", {}, {}},
        {"", "1", "", "", {}, {}},
        {"kty_name", "12a", "x", "", {}, {}},
    };
    for (const call_case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + std::string(c.a1) + " " + std::string(c.a2));
        recording_adt<std::int8_t, orin::xstr> container;
        container.answer = false;
        result_set out;
        EXPECT_TRUE(run(container, c.op, c.a1, c.a2, out));
        EXPECT_EQ(container.slot, c.slot);
        EXPECT_EQ(container.keys, c.keys);
        EXPECT_EQ(container.numbers, c.numbers);
        EXPECT_EQ(container.list_size_at_call, 0u);
    }
}

TEST(ExecGet, OutParametersStartAtTheirPresetValues) {
    const std::pair<std::string_view, std::uint64_t> cases[] = {
        {"rank", 0}, {"idx", 0}, {"count", 0}, {"ptr", all_ones}, {"ptr_n", all_ones}, {"ptr_p", all_ones},
    };
    for (const auto& [word, start] : cases) {
        SCOPED_TRACE(std::string(word));
        recording_adt<std::int32_t, std::int32_t> container;
        container.number_at_call = 12345;
        result_set out;
        EXPECT_TRUE(run(container, word, "1", "", out));
        EXPECT_EQ(container.number_at_call, start);
    }
}

struct refusal_case {
    std::string_view op, a1, a2;
    bool slot_called;
};

TEST(ExecGet, ARefusedArgumentAnswersFalseBeforeAnySlot) {
    const refusal_case cases[] = {
        {"eq", "12a", "", false},      {"eq", "1.5", "", false},      {"nth", "-1", "", false},
        {"nth", "1.5", "", false},     {"first_k", "3x", "", false},  {"lege", "12a", "5", false},
        {"lege", "1", "5x", false},    {"range", "1", "-2", false},   {"val", "1y", "", false},
        {"ptr_n", "h", "", false},     {"value", "x", "", false},     {"contain", "1 ", "", false},
        {"rank", "2147483648x", "", false},
    };
    for (const refusal_case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + std::string(c.a1) + " " + std::string(c.a2));
        recording_adt<std::int32_t, double> container;
        result_set out;
        EXPECT_FALSE(run(container, c.op, c.a1, c.a2, out));
        EXPECT_EQ(container.slot, "");
        EXPECT_EQ(out.count, 0u);
    }
}

TEST(ExecGet, ASlotThatAnswersFalseGivesTrueAndNoColumn) {
    for (std::string_view word : {"all", "count", "eq", "first", "nth", "ptr", "contain", "value", "range"}) {
        SCOPED_TRACE(std::string(word));
        recording_adt<std::uint16_t, std::uint8_t> container;
        container.answer = false;
        container.list = {1, 2};
        result_set out;
        EXPECT_TRUE(run(container, word, "1", "2", out));
        EXPECT_NE(container.slot, "");
        EXPECT_EQ(out.count, 0u);
    }
}

TEST(ExecGet, KeyListAnswerIsOneUnnamedColumnOfTheKeyType) {
    recording_adt<std::int8_t, std::uint8_t> container;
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
    EXPECT_EQ(column.cells[0].text, nullptr);
}

TEST(ExecGet, AnEmptyListStillGivesAColumn) {
    recording_adt<orin::date, std::uint8_t> container;
    result_set out;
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
    EXPECT_EQ(bytes_of(out[0].cells[0]), (cell_bytes{0x00}));
}

TEST(ExecGet, NameQueriesAnswerWithoutASlot) {
    recording_adt<std::int16_t, double> container("multiset");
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
        EXPECT_EQ(bytes_of(out[0].cells[0]), cell_bytes{});
    }
}

// The value column follows V, whatever the key type.
template <typename V>
class ExecGetValueColumn : public ::testing::Test {};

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
    EXPECT_EQ(container.keys, std::vector<std::int64_t>{7});
    ASSERT_EQ(out.count, 1u);
    EXPECT_EQ(out[0].type, desc_for<TypeParam>());
    ASSERT_EQ(out[0].row_count(), container.values.size());
    for (std::size_t i = 0; i < container.values.size(); ++i) {
        result_cell expected;
        set_cell_value(expected, container.values[i]);
        EXPECT_EQ(bytes_of(out[0].cells[i]), bytes_of(expected)) << "row " << i;
    }
}

TEST(ExecGet, CellBytesOfTheFixedExamples) {
    recording_adt<std::int32_t, std::int32_t> ints;
    ints.values = {-2, 5};
    result_set out;
    ASSERT_TRUE(run(ints, "value", "1", "", out));
    EXPECT_EQ(bytes_of(out[0].cells[0]), (cell_bytes{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(bytes_of(out[0].cells[1]), (cell_bytes{0x05}));

    recording_adt<orin::date_time, float> stamps;
    stamps.single = orin::date_time(orin::date(2020, 10, 16), orin::time(17, 34, 36, 500000000));
    result_set first;
    ASSERT_TRUE(run(stamps, "first", "", "", first));
    EXPECT_EQ(first[0].type, (type_desc{5, 2, 5}));
    EXPECT_EQ(bytes_of(first[0].cells[0]),
              (cell_bytes{0xE4, 0x07, 0x0A, 0x10, 0x11, 0x22, 0x24, 0x00, 0x65, 0xCD, 0x1D}));

    recording_adt<orin::time, float> times;
    times.single = orin::time(17, 34, 36, 500000000);
    result_set last;
    ASSERT_TRUE(run(times, "max", "", "", last));
    EXPECT_EQ(bytes_of(last[0].cells[0]), (cell_bytes{0, 0, 0, 0, 0x11, 0x22, 0x24, 0x00, 0x65, 0xCD, 0x1D}));

    recording_adt<float, double> floats;
    floats.values = {1.5};
    result_set value;
    ASSERT_TRUE(run(floats, "value", "nan", "", value));
    EXPECT_EQ(bytes_of(value[0].cells[0]), (cell_bytes{0, 0, 0, 0, 0, 0, 0xF8, 0x3F}));
}

TEST(ExecGet, StringKeysAreNeverRefusedAndComeBackWhole) {
    recording_adt<orin::xstr, orin::xstr> container;
    const std::string long_key(65535, 'k');
    orin::xstr stored;
    stored.resize(long_key.size(), 'k');
    container.single = stored;
    container.list = {orin::xstr(), stored};
    container.values = {stored};

    result_set single;
    ASSERT_TRUE(run(container, "first", "", "", single));
    EXPECT_EQ(single[0].type, (type_desc{4, 2, 2}));
    EXPECT_EQ(cell_text(single[0].cells[0]), long_key);

    result_set list;
    ASSERT_TRUE(run(container, "lege", "abc", "", list));
    ASSERT_EQ(container.keys.size(), 2u);
    EXPECT_EQ(container.keys[0].view(), "abc");
    EXPECT_TRUE(container.keys[1].is_empty());
    ASSERT_EQ(list[0].row_count(), 2u);
    EXPECT_EQ(list[0].cells[0].text, nullptr);
    EXPECT_EQ(list[0].cells[0].text_length, 0u);
    EXPECT_EQ(cell_text(list[0].cells[1]), long_key);

    // Counts of a string-keyed container are still whole u64 numbers.
    result_set refused;
    EXPECT_FALSE(run(container, "first_k", "16abc", "", refused));
    EXPECT_EQ(refused.count, 0u);
}

TEST(ExecGet, DateTimeAndDatetimeKeysAreRefusedWhenAbsent) {
    recording_adt<orin::date, std::uint8_t> dates;
    recording_adt<orin::time, std::uint8_t> times;
    recording_adt<orin::date_time, std::uint8_t> stamps;
    result_set out;
    EXPECT_FALSE(run(dates, "eq", "", "", out));
    EXPECT_FALSE(run(times, "eq", "", "", out));
    EXPECT_FALSE(run(stamps, "eq", "", "", out));
    EXPECT_FALSE(run(stamps, "lege", "2020-10-16T17:34:36", "", out));
    EXPECT_EQ(stamps.slot, "");
    EXPECT_TRUE(run(stamps, "lege", "2020-10-16T17:34:36", "2020-10-16 17:34:36.5", out));
    ASSERT_EQ(stamps.keys.size(), 2u);
    EXPECT_EQ(stamps.keys[1].time_part.fraction, 500000000u);
    EXPECT_EQ(out.count, 1u);
}

TEST(ExecGet, FloatKeysPassNaNAndNegativeZeroUnchanged) {
    recording_adt<float, std::uint8_t> container;
    container.answer = false;
    result_set out;
    ASSERT_TRUE(run(container, "eq", "nan", "", out));
    ASSERT_EQ(container.keys.size(), 1u);
    EXPECT_TRUE(container.keys[0] != container.keys[0]);
    ASSERT_TRUE(run(container, "eq", "-0", "", out));
    EXPECT_TRUE(std::signbit(container.keys[0]));
    ASSERT_TRUE(run(container, "eq", "", "", out));
    EXPECT_FALSE(std::signbit(container.keys[0]));
    EXPECT_FALSE(run(container, "eq", "1.5 ", "", out));
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
