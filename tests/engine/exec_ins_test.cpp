/*
 * Checks that exec_ins turns one operation word and two argument tokens into at most one ins_ call
 * on a change_recorder, which records the slot reached and the keys, positions and values it
 * received. Every case builds a fresh recorder, so one row's record cannot carry into the next. An
 * accepted word reaches exactly one slot. A refused word or token leaves the call count at zero.
 * Otherwise the result of exec_ins is whatever the slot answered.
 */
#include "engine/ins/exec_ins.h"

#include <gtest/gtest.h>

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
bool run(change_recorder<K, V>& c, std::string_view op, std::string_view a1, std::string_view a2) {
    // Each literal is wrapped by token_text before the call, so rows can be written as plain
    // strings.
    return exec_ins<K, V>(c, token_text(op), token_text(a1), token_text(a2));
}

struct form_case {
    std::string_view op, a1, a2;
    std::string_view slot;
    std::vector<std::int8_t> keys;
    std::vector<std::uint64_t> numbers;
    std::vector<std::int16_t> values;
};

TEST(ExecIns, OnlyTheFirstByteOfTheWordSelectsTheForm) {
    // The empty word is the plain form: a1 is the key and a2 the mapped value. With a1 empty, a2
    // becomes the key and the value takes its default, so "" "" "300" inserts key 44 (300 − 256)
    // with value 0. An i16 value wraps too: 70000 − 65536 = 4464. Only the first byte picks the
    // form, so "nope" acts as nth and "lxyz" as last. An empty position reads as 0, and "0x2A"
    // reads as 42.
    const form_case cases[] = {
        {"", "", "300", "ins_plain", {44}, {}, {0}},
        {"", "5", "70000", "ins_plain", {5}, {}, {4464}},
        {"", "5", "", "ins_plain", {5}, {}, {0}},
        {"nth", "2", "9", "ins_nth", {9}, {2}, {}},
        {"nope", "2", "9", "ins_nth", {9}, {2}, {}},
        {"n", "", "9", "ins_nth", {9}, {0}, {}},
        {"first", "junk", "9", "ins_first", {9}, {}, {}},
        {"f", "", "9", "ins_first", {9}, {}, {}},
        {"last", "", "-1", "ins_last", {-1}, {}, {}},
        {"lxyz", "junk", "1", "ins_last", {1}, {}, {}},
        {"val", "42", "9", "ins_val", {9}, {42}, {}},
        {"v", "0x2A", "9", "ins_val", {9}, {42}, {}},
    };
    for (const form_case& c : cases) {
        // All rows share one test body, so the trace names the row that failed.
        SCOPED_TRACE(std::string(c.op) + "|" + std::string(c.a1) + "|" + std::string(c.a2));
        change_recorder<std::int8_t, std::int16_t> container;
        EXPECT_TRUE(run(container, c.op, c.a1, c.a2));
        EXPECT_EQ(container.slot, c.slot);
        EXPECT_EQ(container.keys, c.keys);
        EXPECT_EQ(container.numbers, c.numbers);
        EXPECT_EQ(container.values, c.values);
    }
}

TEST(ExecIns, RefusedWordsAndTokensCallNoSlot) {
    // Among the forms first-byte dispatch accepts, the upper-case 'F' and the bytes 'p' and 'x'
    // are refused. With a1 empty, a2 is read as the i08 key, so "5.0" fails. A negative nth
    // position is refused.
    const form_case cases[] = {
        {"First", "2", "9", "", {}, {}, {}},
        {"ptr_at", "2", "9", "", {}, {}, {}},
        {"x", "2", "9", "", {}, {}, {}},
        {"", "5", "x", "", {}, {}, {}},      // mapped value not an i16
        {"", "x", "5", "", {}, {}, {}},      // key not an i08
        {"", "", "5.0", "", {}, {}, {}},     // key from a2
        {"nth", "-1", "9", "", {}, {}, {}},  // position
        {"nth", "2", "x", "", {}, {}, {}},   // element
        {"first", "", "x", "", {}, {}, {}},
        {"val", "h", "9", "", {}, {}, {}},   // handle
        {"val", "1", "x", "", {}, {}, {}},
    };
    for (const form_case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + "|" + std::string(c.a1) + "|" + std::string(c.a2));
        change_recorder<std::int8_t, std::int16_t> container;
        EXPECT_FALSE(run(container, c.op, c.a1, c.a2));
        // A count of zero shows that each refusal happens before any slot is called.
        EXPECT_EQ(container.calls, 0);
    }
}

TEST(ExecIns, TheSlotAnswerIsTheAnswer) {
    change_recorder<std::int32_t, std::int32_t> container;
    // The slot is made to answer false, to show that exec_ins passes the slot's answer through
    // rather than its own parse result.
    container.answer = false;
    EXPECT_FALSE(run(container, "", "1", "2"));
    EXPECT_EQ(container.calls, 1);
}

template <typename V>
V default_mapped_value() {
    change_recorder<std::int32_t, V> container;
    EXPECT_TRUE(run(container, "", "", "5"));
    EXPECT_EQ(container.keys, std::vector<std::int32_t>{5});
    return container.values.at(0);
}

TEST(ExecIns, AKeyAloneGetsTheDefaultValueOfItsType) {
    // The expected defaults differ by type. date gives 2020-10-16 and time gives 17:34:36, but
    // date_time compares equal to a default-built date_time, with year 0 and hour 0.
    EXPECT_EQ(default_mapped_value<std::int32_t>(), 0);
    EXPECT_EQ(default_mapped_value<double>(), 0.0);
    EXPECT_TRUE(default_mapped_value<orin::xstr>().is_empty());
    const orin::date d = default_mapped_value<orin::date>();
    // Unary plus promotes the field to an integer for the comparison and its printed message.
    EXPECT_EQ(+d.year, 2020);
    EXPECT_EQ(d.month, 10);
    EXPECT_EQ(d.day, 16);
    const orin::time t = default_mapped_value<orin::time>();
    EXPECT_EQ(t.hour, 17);
    EXPECT_EQ(t.minute, 34);
    EXPECT_EQ(t.second, 36);
    EXPECT_EQ(+t.fraction, 0u);
    const orin::date_time dt = default_mapped_value<orin::date_time>();
    EXPECT_TRUE(field_equal(dt, orin::date_time{}));
    EXPECT_EQ(+dt.date_part.year, 0);
    EXPECT_EQ(dt.time_part.hour, 0);
}

TEST(ExecIns, StringKeysAndValuesAreCopiedWhole) {
    change_recorder<orin::xstr, orin::xstr> container;
    // The value keeps its embedded quotes byte for byte, and empty tokens give empty strings for
    // both key and value.
    ASSERT_TRUE(run(container, "", "lamp", "a \"b\""));
    EXPECT_EQ(std::string(container.keys.at(0).view()), "lamp");
    EXPECT_EQ(std::string(container.values.at(0).view()), "a \"b\"");
    ASSERT_TRUE(run(container, "", "", ""));
    EXPECT_TRUE(container.keys.at(0).is_empty());
    EXPECT_TRUE(container.values.at(0).is_empty());
}

TEST(ExecIns, DateKeysRefuseAnEmptyToken) {
    change_recorder<orin::date, std::int32_t> container;
    // With a1 empty the key comes from a2, and an empty token is not a date. 2021-02-29 is refused
    // because 2021 is not a leap year.
    EXPECT_FALSE(run(container, "", "", ""));
    EXPECT_FALSE(run(container, "", "2021-02-29", "1"));
    EXPECT_EQ(container.calls, 0);
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
