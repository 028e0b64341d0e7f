// A map driven entirely by text commands through command_dispatcher, once per
// key-type family: ins then get, the set words a map serves (value, eq
// re-keying, max, min) with the order they leave, the del words a map
// serves, and refusals that leave the map as it was.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/command_dispatcher.h"
#include "tests/engine/answer_text.h"

namespace orin::db::nosql::nosql_db {
namespace {

using strings = std::vector<std::string>;
using testing::column_texts;

// One key-type family: five keys in ascending order (as typed and as a get
// answers them), two mapped values, and a key text the key type refuses.
struct family {
    // Printed by PrintTo and used as the instance name by the generator passed to
    // INSTANTIATE_TEST_SUITE_P.
    const char* name;
    const char* key_type;
    const char* value_type;
    // Command spellings, ascending by the value they read as; a test picks them by index.
    std::array<const char*, 5> keys;
    // The keys as answered: for i08 "300" reads as 44 (300 − 256) and "017" as 15, and for a
    // double "-1e309" reads as -inf.
    std::array<const char*, 5> shown;
    std::array<const char*, 2> values;
    // As answered: a u16 reads "70000" as 4464 (70000 − 65536), and a double shows 2.5e-3 as
    // 0.0025000000000000001.
    std::array<const char*, 2> values_shown;
    const char* default_shown;  // the mapped value of a key inserted alone
    // A key text the key type refuses, such as 1.5 for i08, 24:00:00 for a time, 2021-02-29 for a
    // date or a date alone for a datetime; nullptr skips those refusal checks for string keys.
    const char* bad_key;
};

// Several keys show what parsing drops: "2020-10-16x" and "12:00:00.5x9" read without their
// trailing text, and the datetime keys read alike with _, space, T or even 9 between date and
// time.
const family families[] = {
    {"signed", "i08", "i64", {"-128", "-0x1", "0", "017", "300"}, {"-128", "-1", "0", "15", "44"},
     {"-9223372036854775808", "0b101"}, {"-9223372036854775808", "5"}, "0", "1.5"},
    {"unsigned", "u64", "u16", {"0", "+7", "0x10", "4294967296", "18446744073709551615"},
     {"0", "7", "16", "4294967296", "18446744073709551615"}, {"70000", "65535"}, {"4464", "65535"}, "0", "-1"},
    {"float", "float", "double", {"-inf", "-1e3", "-0", "0x1p4", "3.4028235e38"},
     {"-inf", "-1000", "-0", "16", "3.40282347e+38"}, {"2.5e-3", "nan"}, {"0.0025000000000000001", "nan"}, "0",
     "1e"},
    {"double", "double", "string", {"-1e309", "-2.5", "1e-300", ".5", "1e308"},
     {"-inf", "-2.5", "1e-300", "0.5", "1e+308"}, {"\"two words\"", "x"}, {"two words", "x"}, "",
     "2.5x"},
    {"date", "date", "time", {"0000-02-29", "1999-12-31", "2020-02-29", "2020-10-16x", "9999-12-31"},
     {"0000-02-29", "1999-12-31", "2020-02-29", "2020-10-16", "9999-12-31"}, {"23:59:59.5", "00:00:00"},
     {"23:59:59.500000000", "00:00:00"}, "17:34:36", "2021-02-29"},
    {"time", "time", "datetime", {"00:00:00", "00:00:00.000000001", "12:00:00.5x9", "17:34:36", "23:59:59"},
     {"00:00:00", "00:00:00.000000001", "12:00:00.500000000", "17:34:36", "23:59:59"},
     {"2020-10-16T17:34:36", "\"2000-01-01 00:00:01\""}, {"2020-10-16 17:34:36", "2000-01-01 00:00:01"},
     "0000-00-00 00:00:00", "24:00:00"},
    {"datetime", "datetime", "date",
     {"1999-12-31_23:59:59", "\"2020-10-16 00:00:00\"", "2020-10-16T17:34:36", "2020-10-16917:34:36.25",
      "2020-10-17T00:00:00"},
     {"1999-12-31 23:59:59", "2020-10-16 00:00:00", "2020-10-16 17:34:36", "2020-10-16 17:34:36.250000000",
      "2020-10-17 00:00:00"},
     {"2024-02-29", "0001-01-01"}, {"2024-02-29", "0001-01-01"}, "2020-10-16", "2020-10-16"},
    {"string", "string", "u08", {"0", "\"A b\"", "a", "ab", "b"}, {"0", "A b", "a", "ab", "b"},
     {"300", "0"}, {"44", "0"}, "0", nullptr},
};

void PrintTo(const family& f, std::ostream* os) { *os << f.name; }

class MapCommands : public ::testing::TestWithParam<family> {
protected:
    // Every MapCommands case starts from one map named m, so commands address it by the quoted
    // name.
    void SetUp() override {
        const family& f = GetParam();
        ASSERT_TRUE(run(std::string("create map ") + f.key_type + " " + f.value_type + " m"));
    }

    bool run(const std::string& command) {
        answer.destroy();
        return command_dispatcher(db, command.data(), command.size(), answer);
    }

    // Runs a command that must be refused and leave the map's pairs as they were.
    void expect_refused(const std::string& command) {
        SCOPED_TRACE(command);
        const strings keys_before = keys();
        const strings values_before = values();
        EXPECT_FALSE(run(command));
        EXPECT_EQ(answer.count, 0u);
        EXPECT_EQ(keys(), keys_before);
        EXPECT_EQ(values(), values_before);
    }

    // all answers the keys alone, one row each, in key order.
    strings keys() {
        EXPECT_TRUE(run("get \"m\" all"));
        return column_texts(answer);
    }

    // The mapped value of a key given as its command text.
    std::string value_of(const std::string& key) {
        EXPECT_TRUE(run("get \"m\" value " + key));
        const strings cells = column_texts(answer);
        return cells.size() == 1 ? cells[0] : std::to_string(cells.size()) + " cells";
    }

    // The mapped values of the family's keys that are present, in key order.
    strings values() {
        strings out;
        for (int i = 0; i < 5; ++i) {
            if (!run(std::string("get \"m\" value ") + GetParam().keys[i])) continue;
            for (const std::string& cell : column_texts(answer)) out.push_back(cell);
        }
        return out;
    }

    const char* key(int i) const { return GetParam().keys[i]; }
    const char* shown(int i) const { return GetParam().shown[i]; }
    // Builds the insert of key k with mapped value v, both in command spelling.
    std::string ins(int k, int v) { return std::string("ins \"m\" ") + key(k) + " " + GetParam().values[v]; }

    database db;
    result_set answer;
};

TEST_P(MapCommands, InsThenGetKeepsTheKeysInOrder) {
    const family& f = GetParam();
    // Keys go in as 3, 1 then 2 and all answers them ascending; key 2 inserted alone gets the
    // family's default_shown.
    ASSERT_TRUE(run(ins(3, 0)));
    ASSERT_TRUE(run(ins(1, 1)));
    ASSERT_TRUE(run(std::string("ins \"m\" ") + key(2)));  // the key alone
    EXPECT_EQ(keys(), (strings{shown(1), shown(2), shown(3)}));
    EXPECT_EQ(value_of(key(3)), f.values_shown[0]);
    EXPECT_EQ(value_of(key(1)), f.values_shown[1]);
    EXPECT_EQ(value_of(key(2)), f.default_shown);
    ASSERT_TRUE(run("get \"m\" count"));
    EXPECT_EQ(column_texts(answer), strings{"3"});
}

TEST_P(MapCommands, SetValueEqMaxAndMinRekeyAndKeepTheOrder) {
    const family& f = GetParam();
    // Trace: {1:v0, 2:v1, 3:v1}; value sets key 2 to v0; eq re-keys 2 to 4, giving {1:v0, 3:v1,
    // 4:v0}; max re-keys the largest, 4, to 0, giving {0:v0, 1:v0, 3:v1}; min re-keys the
    // smallest, 0, to 2, giving {1:v0, 2:v0, 3:v1}. Each move carries the value along.
    ASSERT_TRUE(run(ins(1, 0)));
    ASSERT_TRUE(run(ins(2, 1)));
    ASSERT_TRUE(run(ins(3, 1)));

    ASSERT_TRUE(run(std::string("set \"m\" value ") + key(2) + " " + f.values[0]));
    EXPECT_EQ(value_of(key(2)), f.values_shown[0]);

    // eq moves key 2 above key 3, taking its value along
    ASSERT_TRUE(run(std::string("set \"m\" eq ") + key(2) + " " + key(4)));
    EXPECT_EQ(keys(), (strings{shown(1), shown(3), shown(4)}));
    EXPECT_EQ(value_of(key(4)), f.values_shown[0]);

    // max moves the largest key below all others
    ASSERT_TRUE(run(std::string("set \"m\" max ") + key(0)));
    EXPECT_EQ(keys(), (strings{shown(0), shown(1), shown(3)}));
    EXPECT_EQ(value_of(key(0)), f.values_shown[0]);

    // min moves the smallest key back to the top
    ASSERT_TRUE(run(std::string("set \"m\" min ") + key(2)));
    EXPECT_EQ(keys(), (strings{shown(1), shown(2), shown(3)}));
    EXPECT_EQ(value_of(key(2)), f.values_shown[0]);
    EXPECT_EQ(value_of(key(1)), f.values_shown[0]);
    EXPECT_EQ(value_of(key(3)), f.values_shown[1]);
}

TEST_P(MapCommands, DelWordsOfAMap) {
    // Values alternate v0, v1, v0, v1, v0 over keys 0 to 4.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(run(ins(i, i % 2)));
    ASSERT_TRUE(run(std::string("del \"m\" eq ") + key(2)));
    EXPECT_EQ(keys(), (strings{shown(0), shown(1), shown(3), shown(4)}));
    // max and min delete the largest and smallest key; both are refused once all has emptied the
    // map.
    ASSERT_TRUE(run("del \"m\" max"));
    EXPECT_EQ(keys(), (strings{shown(0), shown(1), shown(3)}));
    ASSERT_TRUE(run("del \"m\" min"));
    EXPECT_EQ(keys(), (strings{shown(1), shown(3)}));
    ASSERT_TRUE(run("del \"m\" all"));
    EXPECT_TRUE(keys().empty());
    expect_refused("del \"m\" max");
    expect_refused("del \"m\" min");
}

TEST_P(MapCommands, RefusalsLeaveTheMapAsItWas) {
    const family& f = GetParam();
    ASSERT_TRUE(run(ins(1, 0)));
    ASSERT_TRUE(run(ins(3, 1)));
    // Key 2 is never inserted, so it serves as the absent key.
    const std::string k1 = key(1), k3 = key(3), k2 = key(2);
    expect_refused("ins \"m\" " + k1 + " " + f.values[1]);  // present key
    expect_refused("set \"m\" eq " + k1 + " " + k3);       // new key held by another
    expect_refused("set \"m\" eq " + k2 + " " + k1);       // absent old key
    expect_refused("set \"m\" max " + k1);                 // largest onto a held key
    expect_refused("set \"m\" value " + k2 + " " + f.values[0]);  // absent key
    expect_refused("del \"m\" eq " + k2);
    // words a map does not serve
    for (const std::string& word : {std::string("all"), std::string("first"), std::string("last"), "gt " + k1,
                                    std::string("nth 1"), std::string("range 1 2"), "lege " + k1 + " " + k3,
                                    std::string("max_k 1"), std::string("val 1")}) {
        expect_refused("set \"m\" " + word + " " + k2);
    }
    // Likewise the positional and handle del words.
    for (const char* word : {"first", "last", "nth 1", "range 1 2", "first_k 1", "max_k 1", "ptr 1"}) {
        expect_refused(std::string("del \"m\" ") + word);
    }
    expect_refused("ins \"m\" nth 1 " + k2);
    expect_refused("ins \"m\" val 1 " + k2);
    expect_refused("set \"m\" nope " + k2);
    expect_refused("set \"m\" \"\" " + k2);
    expect_refused("del \"m\" nope");
    // Each word that reads a key also refuses a key text the key type refuses, in the old or the
    // new position.
    if (f.bad_key != nullptr) {
        const std::string bad = f.bad_key;
        expect_refused("ins \"m\" " + bad + " " + f.values[0]);
        expect_refused("set \"m\" eq " + k1 + " " + bad);
        expect_refused("set \"m\" eq " + bad + " " + k2);
        expect_refused("set \"m\" max " + bad);
        expect_refused("set \"m\" value " + bad + " " + f.values[0]);
        expect_refused("del \"m\" eq " + bad);
    }
    expect_refused("ins \"m\"");          // too few tokens
    expect_refused("set \"m\" eq " + k1);  // the absent old key is empty: 0, "" or refused
}

// Commands on maps of one chosen type pair.
class MapRules : public ::testing::Test {
protected:
    bool run(const std::string& command) {
        answer.destroy();
        return command_dispatcher(db, command.data(), command.size(), answer);
    }
    // A refusal becomes the marker row "<refused>", so it never equals an expected answer.
    strings get(const std::string& command) {
        if (!run(command)) return {"<refused>"};
        return column_texts(answer);
    }

    database db;
    result_set answer;
};

TEST_F(MapRules, ANanNeverBecomesAKey) {
    ASSERT_TRUE(run("create map float string f"));
    ASSERT_TRUE(run("ins \"f\" 1 one"));
    ASSERT_TRUE(run("ins \"f\" 2 two"));
    // NaN in any spelling, as an ins key, the new or old key of set, or the operand of del or
    // value, is refused; the empty quoted token makes NAN the key of the second command.
    for (const char* command : {"ins \"f\" nan x", "ins \"f\" \"\" NAN", "set \"f\" eq 1 nan", "set \"f\" max nan",
                                "set \"f\" min -nan", "del \"f\" eq nan", "set \"f\" value nan y"}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(run(command));
        EXPECT_EQ(get("get \"f\" all"), (strings{"1", "2"}));
    }
    EXPECT_EQ(get("get \"f\" value 1"), strings{"one"});
    EXPECT_EQ(get("get \"f\" value 2"), strings{"two"});
    // Looking up nan succeeds but answers no rows.
    EXPECT_EQ(get("get \"f\" eq nan"), strings{});
    // -0 finds +0 and re-keys it
    ASSERT_TRUE(run("ins \"f\" 0 zero"));
    // -0 compares equal to the stored 0, so eq finds it and moves it to 3.
    ASSERT_TRUE(run("set \"f\" eq -0 3"));
    EXPECT_EQ(get("get \"f\" all"), (strings{"1", "2", "3"}));
}

TEST_F(MapRules, NanMappedValuesAreStoredAsGiven) {
    // Unlike keys, a NaN mapped value is taken by both ins and set value.
    ASSERT_TRUE(run("create map i32 double d"));
    ASSERT_TRUE(run("ins \"d\" 1 nan"));
    ASSERT_TRUE(run("ins \"d\" 2 1"));
    ASSERT_TRUE(run("set \"d\" value 2 nan"));
    EXPECT_EQ(get("get \"d\" value 1"), strings{"nan"});
    EXPECT_EQ(get("get \"d\" value 2"), strings{"nan"});
}

TEST_F(MapRules, StringsLongerThanACellAreRefused) {
    ASSERT_TRUE(run("create map string string s"));
    // 65535 bytes is the longest key or value accepted; one byte more is refused in ins and every
    // set word, leaving the count at 2.
    const std::string longest(65535, 'k');
    const std::string too_long(65536, 'k');
    ASSERT_TRUE(run("ins \"s\" " + longest + " v"));
    ASSERT_TRUE(run("ins \"s\" a " + longest));
    for (const std::string& command : {"ins \"s\" " + too_long + " v", "ins \"s\" b " + too_long,
                                       "set \"s\" value a " + too_long, "set \"s\" eq a " + too_long,
                                       "set \"s\" max " + too_long, "set \"s\" min " + too_long}) {
        SCOPED_TRACE(command.size());
        EXPECT_FALSE(run(command));
        EXPECT_EQ(get("get \"s\" count"), strings{"2"});
    }
    EXPECT_EQ(get("get \"s\" value a"), strings{longest});
    EXPECT_EQ(get("get \"s\" value " + longest), strings{"v"});
}

TEST_F(MapRules, ABareKeyBeginningWithFOrLIsAnOperationWord) {
    ASSERT_TRUE(run("create map string i32 s"));
    // Unquoted, lamp and fig are read as operation words and refused; quoting makes them keys,
    // while door needs no quotes.
    EXPECT_FALSE(run("ins \"s\" lamp 1"));  // ins_last, which a map does not serve
    EXPECT_FALSE(run("ins \"s\" fig 1"));
    EXPECT_EQ(get("get \"s\" count"), strings{"0"});
    ASSERT_TRUE(run("ins \"s\" \"lamp\" 1"));
    ASSERT_TRUE(run("ins \"s\" \"fig\" 2"));
    ASSERT_TRUE(run("ins \"s\" door 3"));
    EXPECT_EQ(get("get \"s\" all"), (strings{"door", "fig", "lamp"}));
    EXPECT_EQ(get("get \"s\" value lamp"), strings{"1"});
}

TEST_F(MapRules, AnEmptyQuotedKeyTokenLeavesTheKeyToTheNextToken) {
    ASSERT_TRUE(run("create map string i32 s"));
    ASSERT_TRUE(run("ins \"s\" \"\""));      // the empty key, default value
    ASSERT_TRUE(run("ins \"s\" \"\" 7"));    // key "7", default value
    ASSERT_TRUE(run("ins \"s\" x \"\""));    // an empty value token reads as 0
    EXPECT_EQ(get("get \"s\" all"), (strings{"", "7", "x"}));
    EXPECT_EQ(get("get \"s\" value 7"), strings{"0"});
    ASSERT_TRUE(run("set \"s\" eq \"\" e"));
    // The empty key, smallest of all, is re-keyed to e, which sorts between 7 and x.
    EXPECT_EQ(get("get \"s\" all"), (strings{"7", "e", "x"}));
}

TEST_F(MapRules, IntegerTextsOfTheCoreParser) {
    ASSERT_TRUE(run("create map i16 u08 m"));
    // Readings: 08 as 8, 0x1F as 31, 0b101 as 5, +6 as 6, -0x10 as -16, 70000 wrapped to 4464
    // (70000 − 65536), " 9" as 9 despite its leading space, and a lone - as 0.
    for (const char* key : {"08", "0x1F", "0b101", "+6", "-0x10", "70000", "\" 9\"", "-"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(run(std::string("ins \"m\" ") + key + " 1"));
    }
    EXPECT_EQ(get("get \"m\" all"), (strings{"-16", "0", "5", "6", "8", "9", "31", "4464"}));
    // A hex digit without 0x, a trailing space and a negative u08 value are refused, leaving 8
    // keys.
    EXPECT_FALSE(run("ins \"m\" 1F 1"));
    EXPECT_FALSE(run("ins \"m\" \"9 \" 1"));
    EXPECT_FALSE(run("ins \"m\" 1 -1"));
    EXPECT_EQ(get("get \"m\" count"), strings{"8"});
}

TEST_F(MapRules, RefusedHashContainersTakeNoChange) {
    // Creating the hashmap succeeds, but every change command on it is refused.
    ASSERT_TRUE(run("create hashmap string i32 10 h"));
    for (const char* command : {"ins \"h\" a 1", "set \"h\" value a 1", "del \"h\" all", "set \"h\" all 1"}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(run(command));
    }
}

// Names each instance by its family, as in KeyFamilies/MapCommands.DelWordsOfAMap/signed.
INSTANTIATE_TEST_SUITE_P(KeyFamilies, MapCommands, ::testing::ValuesIn(families),
                         [](const ::testing::TestParamInfo<family>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orin::db::nosql::nosql_db
