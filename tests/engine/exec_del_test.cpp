/*
 * Tests exec_del, which turns an operation word and two argument tokens into one del_* call on the
 * container. change_recorder records the slot name, the keys and numbers it received and the
 * number of calls, and answers with its answer field. Most cases use i08 keys so the narrowing of
 * key tokens is visible.
 */
#include "engine/del/exec_del.h"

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
    // token_text wraps each string_view as the token type exec_del reads.
    return exec_del<K>(c, token_text(op), token_text(a1), token_text(a2));
}

struct word_case {
    std::string_view op, a1, a2;
    std::string_view slot;
    std::vector<std::int8_t> keys;
    std::vector<std::uint64_t> numbers;
};

TEST(ExecDel, EachWordCallsItsSlotWithItsArguments) {
    // Arguments a word does not use are ignored, and as listed abc also reaches del_all while xyz
    // is refused below. An empty key reads as 0; 300 wraps to 300 - 256 = 44 in an i08; a missing
    // second key of lege reads as 0; 0b11 gives 3; an empty count reads as 0.
    const word_case cases[] = {
        {"all", "x", "y", "del_all", {}, {}},
        {"abc", "", "", "del_all", {}, {}},
        {"eq", "300", "", "del_eq", {44}, {}},
        {"eq", "", "", "del_eq", {0}, {}},
        {"first", "x", "", "del_first", {}, {}},
        {"first_k", "3", "", "del_first_k", {}, {3}},
        {"gt", "1", "x", "del_gt", {1}, {}},
        {"ge", "1", "", "del_ge", {1}, {}},
        {"lt", "1", "", "del_lt", {1}, {}},
        {"le", "1", "", "del_le", {1}, {}},
        {"last", "", "", "del_last", {}, {}},
        {"ltgt", "1", "2", "del_ltgt", {1, 2}, {}},
        {"ltge", "1", "2", "del_ltge", {1, 2}, {}},
        {"legt", "1", "2", "del_legt", {1, 2}, {}},
        {"lege", "-1", "", "del_lege", {-1, 0}, {}},
        {"last_k", "2", "", "del_last_k", {}, {2}},
        {"min", "", "", "del_min", {}, {}},
        {"max", "", "", "del_max", {}, {}},
        {"min_k", "0b11", "", "del_min_k", {}, {3}},
        {"max_k", "1", "", "del_max_k", {}, {1}},
        {"nth", "2", "", "del_nth", {}, {2}},
        {"nth", "", "", "del_nth", {}, {0}},
        {"ptr", "77", "", "del_ptr", {}, {77}},
        {"range", "2", "5", "del_range", {}, {2, 5}},
        {"range", "", "", "del_range", {}, {0, 0}},
    };
    for (const word_case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + "|" + std::string(c.a1) + "|" + std::string(c.a2));
        change_recorder<std::int8_t, orin::xstr> container;
        EXPECT_TRUE(run(container, c.op, c.a1, c.a2));
        EXPECT_EQ(container.slot, c.slot);
        EXPECT_EQ(container.keys, c.keys);
        EXPECT_EQ(container.numbers, c.numbers);
    }
}

TEST(ExecDel, RefusedWordsAndTokensCallNoSlot) {
    // An empty word, words like xyz, value and nt, a negative or fractional number, an unreadable
    // key or count and the token h1 for ptr are all refused.
    const word_case cases[] = {
        {"", "1", "", "", {}, {}},       {"xyz", "1", "", "", {}, {}},
        {"value", "1", "", "", {}, {}},  {"nt", "1", "", "", {}, {}},
        {"nth", "-1", "", "", {}, {}},   {"eq", "1.5", "", "", {}, {}},
        {"range", "x", "2", "", {}, {}}, {"range", "1", "x", "", {}, {}},
        {"lege", "1", "y", "", {}, {}},  {"ptr", "h1", "", "", {}, {}},
    };
    for (const word_case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + "|" + std::string(c.a1) + "|" + std::string(c.a2));
        change_recorder<std::int32_t, double> container;
        EXPECT_FALSE(run(container, c.op, c.a1, c.a2));
        EXPECT_EQ(container.calls, 0);
    }
}

TEST(ExecDel, OneBodyPerKeyTypeServesEveryValueType) {
    change_recorder<orin::xstr, orin::date> by_date;
    change_recorder<orin::xstr, std::uint64_t> by_u64;
    // Two value types share one key type: both calls go the same way, and the second key reaches
    // the slot as the string "b".
    ASSERT_TRUE(run(by_date, "lege", "a", "b"));
    ASSERT_TRUE(run(by_u64, "lege", "a", "b"));
    EXPECT_EQ(by_date.slot, "del_lege");
    EXPECT_EQ(by_u64.slot, "del_lege");
    EXPECT_EQ(std::string(by_u64.keys.at(1).view()), "b");
}

TEST(ExecDel, DateKeysRefuseAnEmptyToken) {
    change_recorder<orin::date_time, std::int32_t> container;
    EXPECT_FALSE(run(container, "eq", "", ""));
    // Date-time keys need a token, and a date alone is not enough.
    EXPECT_FALSE(run(container, "eq", "2020-10-16", ""));
    EXPECT_EQ(container.calls, 0);
}

TEST(ExecDel, TheSlotAnswerIsTheAnswer) {
    change_recorder<std::int32_t, std::int32_t> container;
    container.answer = false;
    // The slot is called once, and its false answer is what exec_del answers.
    EXPECT_FALSE(run(container, "max", "", ""));
    EXPECT_EQ(container.calls, 1);
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
