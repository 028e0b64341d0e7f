/*
 * Checks that exec_set maps a set word plus a1, a2 and a new-value token onto the matching set_
 * slot of a change_recorder. Every word except "value" reads the new value as a key of type K.
 * Only "value" reads it as the mapped type V. Rows cover each word's argument layout, the
 * narrowing of integer tokens, the refusals that must reach no slot, and per-type parsing of
 * strings, dates, times, date_times and floats. A test that reuses its recorder calls forget
 * before checking the call count again.
 */
#include "engine/set/exec_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/engine/change_recorder.h"
#include "tests/engine/token_text.h"

namespace orin::db::nosql::nosql_db {
namespace {

using testing::change_recorder;
using testing::token_text;

template <typename K, typename V>
bool run(change_recorder<K, V>& c, std::string_view op, std::string_view a1, std::string_view a2,
         std::string_view value) {
    // The four texts become tokens in the order the word, first argument, second argument and new
    // value.
    return exec_set<K, V>(c, token_text(op), token_text(a1), token_text(a2), token_text(value));
}

// Copies recorded xstr keys into std::string so EXPECT_EQ can compare and print them.
std::vector<std::string> texts(const std::vector<orin::xstr>& strings) {
    std::vector<std::string> out;
    for (const orin::xstr& s : strings) out.emplace_back(s.view());
    return out;
}

// One word on i08 keys: the slot it reaches and what it receives (the new
// value is the last key; key arguments also show the 8-bit narrowing).
struct word_case {
    std::string_view op, a1, a2, value;
    std::string_view slot;
    std::vector<std::int8_t> keys;
    // Positions, counts, bounds and handles land here, separate from key-typed arguments.
    std::vector<std::uint64_t> numbers;
};

TEST(ExecSet, EachWordCallsItsSlotWithItsArguments) {
    // Worked narrowing into i08: "300" gives 44 (300 − 256), "128" gives −128, "0xFF" gives −1 and
    // "-129" gives 127. "010" reads as octal 8, yet "08" reads as decimal 8, and "0x10" as 16.
    // Empty arguments read as 0, for example the second key of lege. "all" ignores a1 and a2 even
    // when they are junk.
    const word_case cases[] = {
        {"all", "junk", "junk", "300", "set_all", {44}, {}},
        {"eq", "5", "junk", "7", "set_eq", {5, 7}, {}},
        {"eq", "", "", "7", "set_eq", {0, 7}, {}},
        {"first", "", "", "-1", "set_first", {-1}, {}},
        {"first_k", "3", "", "1", "set_first_k", {1}, {3}},
        {"first_k", "", "", "1", "set_first_k", {1}, {0}},
        {"gt", "1", "", "2", "set_gt", {1, 2}, {}},
        {"ge", "1", "", "2", "set_ge", {1, 2}, {}},
        {"lt", "1", "", "2", "set_lt", {1, 2}, {}},
        {"le", "1", "", "2", "set_le", {1, 2}, {}},
        {"last", "", "", "128", "set_last", {-128}, {}},
        {"ltgt", "1", "2", "3", "set_ltgt", {1, 2, 3}, {}},
        {"ltge", "1", "2", "3", "set_ltge", {1, 2, 3}, {}},
        {"legt", "1", "2", "3", "set_legt", {1, 2, 3}, {}},
        {"lege", "1", "", "3", "set_lege", {1, 0, 3}, {}},
        {"last_k", "0x10", "", "1", "set_last_k", {1}, {16}},
        {"min", "", "", "0xFF", "set_min", {-1}, {}},
        {"max", "", "", "-129", "set_max", {127}, {}},
        {"min_k", "010", "", "1", "set_min_k", {1}, {8}},
        {"max_k", "08", "", "1", "set_max_k", {1}, {8}},
        {"nth", "2", "", "9", "set_nth", {9}, {2}},
        {"range", "2", "5", "9", "set_range", {9}, {2, 5}},
        {"range", "", "", "9", "set_range", {9}, {0, 0}},
        {"val", "42", "", "9", "set_val", {9}, {42}},
        {"val", "", "", "9", "set_val", {9}, {0}},
    };
    for (const word_case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + std::string(c.a1) + " " + std::string(c.a2) + " " +
                     std::string(c.value));
        change_recorder<std::int8_t, std::int16_t> container;
        EXPECT_TRUE(run(container, c.op, c.a1, c.a2, c.value));
        EXPECT_EQ(container.slot, c.slot);
        EXPECT_EQ(container.keys, c.keys);
        EXPECT_EQ(container.numbers, c.numbers);
    }
}

TEST(ExecSet, TheValueWordReadsTheKeyAsKAndTheValueAsV) {
    change_recorder<std::uint8_t, std::int16_t> container;
    // For a u8 key, 256 becomes 0. For an i16 value, 40000 becomes 40000 − 65536 = −25536.
    ASSERT_TRUE(run(container, "value", "256", "", "40000"));
    EXPECT_EQ(container.slot, "set_value");
    EXPECT_EQ(container.keys, std::vector<std::uint8_t>{0});
    EXPECT_EQ(container.values, std::vector<std::int16_t>{-25536});
}

struct refusal_case {
    std::string_view op, a1, a2, value;
};

TEST(ExecSet, RefusedTokensAndWordsCallNoSlot) {
    // Unlike exec_ins, a set word must be spelled out: "f" and "mi" are refused although their
    // first bytes begin real words. Case matters, and a get word such as count is refused too.
    const refusal_case cases[] = {
        {"", "1", "2", "3"},           // empty word
        {"all", "", "", "x"},          // value not an i32
        {"nope", "", "", "x"},         // refused value before an unknown word
        {"nope", "", "", "1"},         // unknown word
        {"count", "1", "", "1"},       // a get word
        {"Max", "", "", "1"},          // upper case
        {"f", "", "", "1"},            // f of length 1
        {"mi", "", "", "1"},           // m of length 2
        {"eq", "1.5", "", "1"},        // key not an i32
        {"eq", "1", "", "5.0"},        // value not an i32
        {"nth", "-1", "", "1"},        // position below zero
        {"first_k", "1e3", "", "1"},   // count not an integer
        {"range", "x", "2", "1"},      // first bound
        {"range", "1", "x", "1"},      // second bound
        {"lege", "1", "0x1g", "1"},    // second key
        {"val", "abc", "", "1"},       // handle
        {"value", "x", "", "1"},       // key
        {"value", "1", "", "abc"},     // mapped value as i64
        {"max", "", "", "abc"},        // only "value" reads the value as V
        {"eq", "5 ", "", "1"},         // trailing blank inside the token
    };
    for (const refusal_case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + "|" + std::string(c.a1) + "|" + std::string(c.a2) + "|" +
                     std::string(c.value));
        // The recorder uses i32 keys and i64 values, which is why the row comments speak of i32
        // and i64.
        change_recorder<std::int32_t, std::int64_t> container;
        EXPECT_FALSE(run(container, c.op, c.a1, c.a2, c.value));
        EXPECT_EQ(container.calls, 0);
    }
}

TEST(ExecSet, TheSlotAnswerIsTheAnswer) {
    change_recorder<std::int32_t, std::int32_t> container;
    // A slot that answers false makes exec_set answer false after exactly one call.
    container.answer = false;
    EXPECT_FALSE(run(container, "eq", "1", "", "2"));
    EXPECT_EQ(container.calls, 1);
}

TEST(ExecSet, StringKeysTakeTheTokenBytesAsTheyAre) {
    change_recorder<orin::xstr, std::int32_t> container;
    // String keys are not parsed, so "007" stays text. In ltgt an absent a2 becomes an empty
    // middle key.
    ASSERT_TRUE(run(container, "eq", "abc", "", "007"));
    EXPECT_EQ(texts(container.keys), (std::vector<std::string>{"abc", "007"}));
    ASSERT_TRUE(run(container, "eq", "", "", "x"));  // an absent a1 is the empty string
    EXPECT_EQ(texts(container.keys), (std::vector<std::string>{"", "x"}));
    ASSERT_TRUE(run(container, "ltgt", "a", "", "z"));
    EXPECT_EQ(texts(container.keys), (std::vector<std::string>{"a", "", "z"}));
    ASSERT_TRUE(run(container, "value", "abc", "", "12"));
    EXPECT_EQ(texts(container.keys), std::vector<std::string>{"abc"});
    EXPECT_EQ(container.values, std::vector<std::int32_t>{12});
    // forget resets the record, so the later count covers only the two refused calls.
    container.forget();
    EXPECT_FALSE(run(container, "value", "abc", "", "xyz"));
    // nth still needs a numeric position when keys are strings, so "q" is refused.
    EXPECT_FALSE(run(container, "nth", "q", "", "abc"));
    EXPECT_EQ(container.calls, 0);
}

TEST(ExecSet, StringValuesOnlyThroughTheValueWord) {
    change_recorder<std::int32_t, orin::xstr> container;
    // The explicit length keeps the bytes after the NUL, and the value word copies all five.
    ASSERT_TRUE(run(container, "value", "5", "", std::string_view("a b\0c", 5)));
    ASSERT_EQ(container.values.size(), 1u);
    EXPECT_EQ(std::string(container.values[0].view()), std::string("a b\0c", 5));
    container.forget();
    EXPECT_FALSE(run(container, "value", "x", "", "abc"));
    // eq reads its new value as K, an i32 here, so "abc" is refused even though V is a string.
    EXPECT_FALSE(run(container, "eq", "5", "", "abc"));
    EXPECT_EQ(container.calls, 0);
}

TEST(ExecSet, DatesAndTimesRefuseAnEmptyToken) {
    change_recorder<orin::date, orin::time> container;
    EXPECT_FALSE(run(container, "eq", "", "", "2020-10-16"));
    EXPECT_FALSE(run(container, "lege", "2020-01-01", "", "2020-10-16"));
    EXPECT_FALSE(run(container, "all", "", "", "17:34:36"));
    EXPECT_FALSE(run(container, "val", "", "", "17:34:36"));  // val reads the value as a date
    EXPECT_EQ(container.calls, 0);
    // Text after a full date is accepted ("x" here). The ".5" second becomes a fraction of
    // 500000000.
    ASSERT_TRUE(run(container, "value", "2020-02-29x", "", "17:34:36.5"));
    EXPECT_EQ(container.keys[0].day, 29);
    EXPECT_EQ(+container.values[0].fraction, 500000000u);
}

TEST(ExecSet, DatetimeKeysNeedADateASeparatorAndATime) {
    change_recorder<orin::date_time, std::uint8_t> container;
    EXPECT_FALSE(run(container, "max", "", "", "2020-10-16"));
    // One byte after the date is taken as the separator, even a digit. Here the '1' is consumed
    // and "7:34:36" is left, which lacks a two-digit hour. In the next row the '9' is consumed and
    // "17:34:36" parses.
    EXPECT_FALSE(run(container, "max", "", "", "2020-10-1617:34:36"));
    ASSERT_TRUE(run(container, "max", "", "", "2020-10-16917:34:36"));
    EXPECT_EQ(container.keys[0].time_part.hour, 17);
}

TEST(ExecSet, FloatingKeysPassNanAndInfinityToTheSlot) {
    change_recorder<float, double> container;
    // nan and −inf are passed to the slot rather than refused.
    ASSERT_TRUE(run(container, "eq", "nan", "", "-inf"));
    ASSERT_EQ(container.keys.size(), 2u);
    EXPECT_TRUE(std::isnan(container.keys[0]));
    EXPECT_TRUE(std::isinf(container.keys[1]) && container.keys[1] < 0);
    // 1.0000000596046448 lies just above the midpoint 1 + 2^-24 ≈ 1.00000005960464478, so as a
    // float it rounds up to 1 + 2^-23.
    ASSERT_TRUE(run(container, "value", "1.0000000596046448", "", "2.5e-3"));
    EXPECT_EQ(container.keys[0], 1.0f + 0x1p-23f);
    EXPECT_EQ(container.values[0], 0.0025);
    container.forget();
    // An exponent with no digits and a trailing blank are both refused, so a float token must be
    // consumed whole.
    EXPECT_FALSE(run(container, "max", "", "", "1e"));
    EXPECT_FALSE(run(container, "max", "", "", "2.5 "));
    EXPECT_EQ(container.calls, 0);
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
