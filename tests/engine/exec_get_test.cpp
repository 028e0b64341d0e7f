/*
 * Tests how exec_get picks a get_* slot for each word and what it passes. recording_adt records
 * the slot name, the keys and numbers it got, and the list size and out-parameter value at the
 * call, and answers with its answer field. The cases also pin down which tokens are refused before
 * any slot, that a slot answering false still makes exec_get answer true with no column, and how
 * string, date, time and float keys are read from tokens.
 */
#include "engine/get/exec_get.h"

#include <gtest/gtest.h>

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

constexpr std::uint64_t all_ones = std::numeric_limits<std::uint64_t>::max();

template <typename K, typename V>
bool run(recording_adt<K, V>& c, std::string_view op, std::string_view a1, std::string_view a2,
         result_set& out) {
    // Key and value types are explicit; token_text wraps each view.
    return exec_get<K, V>(c, token_text(op), token_text(a1), token_text(a2), out);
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
    // Unknown words, differently cased ones included, answer true without calling a slot. Key
    // tokens wrap into i08: 300 gives 44, -129 gives -129 + 256 = 127 and 0x80 gives 128 - 256 =
    // -128. c stands for contain, a leading 0 reads octal so 010 is 8, and empty keys, counts and
    // a missing second count of range read as 0.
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
        // With the slot answering false no column is built, so only the call itself is checked.
        container.answer = false;
        result_set out;
        EXPECT_TRUE(run(container, c.op, c.a1, c.a2, out));
        EXPECT_EQ(container.slot, c.slot);
        EXPECT_EQ(container.keys, c.keys);
        EXPECT_EQ(container.numbers, c.numbers);
        // Each slot receives an empty output list.
        EXPECT_EQ(container.list_size_at_call, 0u);
    }
}

TEST(ExecGet, OutParametersStartAtTheirPresetValues) {
    // number_at_call records the out parameter's value as the slot first sees it, replacing 12345:
    // rank, idx and count start at 0, the ptr words at all ones.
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
    // Trailing text, fractions, negative counts and a trailing space all make exec_get answer
    // false, with no slot called and no column.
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
        // Even with a filled list, a false slot answer yields no column while exec_get answers
        // true.
        container.answer = false;
        container.list = {1, 2};
        result_set out;
        EXPECT_TRUE(run(container, word, "1", "2", out));
        EXPECT_NE(container.slot, "");
        EXPECT_EQ(out.count, 0u);
    }
}

TEST(ExecGet, StringKeysAreNeverRefusedAndComeBackWhole) {
    recording_adt<orin::xstr, orin::xstr> container;
    // A 65535-byte key shows that long string keys come back without being cut.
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
    // With one argument, lege's second key is the empty string.
    ASSERT_TRUE(run(container, "lege", "abc", "", list));
    ASSERT_EQ(container.keys.size(), 2u);
    EXPECT_EQ(container.keys[0].view(), "abc");
    EXPECT_TRUE(container.keys[1].is_empty());
    ASSERT_EQ(list[0].row_count(), 2u);
    // An empty string cell has a null text pointer and zero length.
    EXPECT_EQ(list[0].cells[0].text, nullptr);
    EXPECT_EQ(list[0].cells[0].text_length, 0u);
    EXPECT_EQ(cell_text(list[0].cells[1]), long_key);

    // Counts of a string-keyed container are still whole u64 numbers.
    result_set refused;
    // first_k takes a count, not a key, so 16abc is refused even with string keys.
    EXPECT_FALSE(run(container, "first_k", "16abc", "", refused));
    EXPECT_EQ(refused.count, 0u);
}

TEST(ExecGet, DateTimeAndDatetimeKeysAreRefusedWhenAbsent) {
    recording_adt<orin::date, std::uint8_t> dates;
    recording_adt<orin::time, std::uint8_t> times;
    recording_adt<orin::date_time, std::uint8_t> stamps;
    result_set out;
    // An empty token is refused for each of the three date and time key types.
    EXPECT_FALSE(run(dates, "eq", "", "", out));
    EXPECT_FALSE(run(times, "eq", "", "", out));
    EXPECT_FALSE(run(stamps, "eq", "", "", out));
    // lege with a missing second key is refused for datetime keys, unlike i08 keys, where it reads
    // as 0.
    EXPECT_FALSE(run(stamps, "lege", "2020-10-16T17:34:36", "", out));
    EXPECT_EQ(stamps.slot, "");
    // Both the T and the space separator are accepted, and .5 seconds becomes a fraction of
    // 500000000.
    EXPECT_TRUE(run(stamps, "lege", "2020-10-16T17:34:36", "2020-10-16 17:34:36.5", out));
    ASSERT_EQ(stamps.keys.size(), 2u);
    // The unary plus makes a failed check print the fraction as a number.
    EXPECT_EQ(+stamps.keys[1].time_part.fraction, 500000000u);
    EXPECT_EQ(out.count, 1u);
}

TEST(ExecGet, FloatKeysPassNaNAndNegativeZeroUnchanged) {
    recording_adt<float, std::uint8_t> container;
    container.answer = false;
    result_set out;
    ASSERT_TRUE(run(container, "eq", "nan", "", out));
    ASSERT_EQ(container.keys.size(), 1u);
    // NaN is the only value unequal to itself, so this shows a NaN reached the slot.
    EXPECT_TRUE(container.keys[0] != container.keys[0]);
    ASSERT_TRUE(run(container, "eq", "-0", "", out));
    EXPECT_TRUE(std::signbit(container.keys[0]));
    // An empty token gives positive zero.
    ASSERT_TRUE(run(container, "eq", "", "", out));
    EXPECT_FALSE(std::signbit(container.keys[0]));
    // A trailing space is refused, as for integer keys.
    EXPECT_FALSE(run(container, "eq", "1.5 ", "", out));
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
