// Sets and multisets through the command dispatcher: ins, every get word,
// the set and del words with their answers (true with or without a column,
// or refused), over integer, floating, string and date keys; and backup,
// clear, restore bringing both kinds back byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/cell_text.h"
#include "core/result_set.h"
#include "engine/command_dispatcher.h"
#include "engine/database.h"
#include "temp_dir.h"

namespace orin::db::nosql::nosql_db {
namespace {

struct command_case {
    std::string command;
    std::string answer;  // see SetCommands::answer_of
};

class SetCommands : public ::testing::Test {
protected:
    database db;

    // What the command answered: "refused", "no column", or the texts of
    // its one column's cells, each followed by ";" ("" for a column
    // without rows).
    std::string answer_of(std::string_view command) {
        // A fresh result_set per command, so no earlier column leaks into this answer.
        result_set answer;
        if (!command_dispatcher(db, command.data(), command.size(), answer)) return "refused";
        if (answer.count == 0) return "no column";
        EXPECT_EQ(answer.count, 1u);
        std::string texts;
        const result_column& column = answer[0];
        for (std::uint64_t i = 0; i < column.row_count(); ++i) {
            // Rendering follows the column type; a double, for example, shows seventeen decimals.
            texts += orin::console::value_to_text(column.type, column.cells[i]) + ";";
        }
        return texts;
    }

    void create(std::string_view command) {
        result_set answer;
        ASSERT_TRUE(command_dispatcher(db, command.data(), command.size(), answer)) << command;
    }

    // EXPECT keeps going, so every case is reported even after a mismatch.
    void check(const std::vector<command_case>& cases) {
        for (const command_case& c : cases) {
            SCOPED_TRACE(c.command);
            EXPECT_EQ(answer_of(c.command), c.answer);
        }
    }
};

// rank counts from 0 in sorted order, and an absent key gives no column. In the two-key words, the
// first part bounds the second key and the second part bounds the first: ltge 10 20 means ≥10 and
// <20. max_k 0 and oversized counts select all keys. first and nth are not served on a set, and a
// malformed key is refused.
TEST_F(SetCommands, GetWordsOnASetOfIntegers) {
    create("create set i32 s");
    create("create set i32 empty");
    check({
        {"ins \"s\" 20", "no column"},
        {"ins \"s\" 10", "no column"},
        {"ins \"s\" 30", "no column"},
        {"ins \"s\" 20", "refused"},
        {"get \"s\" all", "10;20;30;"},
        {"get \"s\" count", "3;"},
        {"get \"s\" rank 10", "0;"},
        {"get \"s\" rank 30", "2;"},
        {"get \"s\" rank 25", "no column"},
        {"get \"s\" lege 10 20", "10;20;"},
        {"get \"s\" ltge 10 20", "10;"},
        {"get \"s\" legt 10 20", "20;"},
        {"get \"s\" ltgt 10 20", ""},
        {"get \"s\" lege 30 10", ""},
        {"get \"s\" ge 20", "20;30;"},
        {"get \"s\" gt 20", "30;"},
        {"get \"s\" le 20", "10;20;"},
        {"get \"s\" lt 10", ""},
        {"get \"s\" eq 20", "20;"},
        {"get \"s\" eq 25", ""},
        {"get \"s\" max_k 0", "10;20;30;"},
        {"get \"s\" max_k 2", "20;30;"},
        {"get \"s\" min_k 1", "10;"},
        {"get \"s\" min_k 18446744073709551615", "10;20;30;"},
        {"get \"s\" max", "30;"},
        {"get \"s\" min", "10;"},
        {"get \"s\" first", "no column"},
        {"get \"s\" nth 1", "no column"},
        {"get \"s\" eq 2x", "refused"},
        {"get \"empty\" all", ""},
        {"get \"empty\" lege 1 2", ""},
        {"get \"empty\" max", "no column"},
        {"get \"empty\" rank 1", "no column"},
        {"get \"empty\" count", "0;"},
    });
}

// A set word is refused unless it selects exactly one key. set replaces the selected key: le 1 10
// turns 1 into 10, and min_k 1 0 turns 1 into 0. del is accepted even when nothing matches, but
// del min on an empty set is refused.
TEST_F(SetCommands, SetAndDelWordsOnASet) {
    create("create set i32 s");
    check({
        {"set \"s\" max 5", "refused"},
        {"del \"s\" max", "refused"},
        {"del \"s\" lege 1 9", "no column"},
        {"ins \"s\" 1", "no column"},
        {"ins \"s\" 2", "no column"},
        {"ins \"s\" 3", "no column"},
        {"set \"s\" le 2 10", "refused"},  // two keys selected
        {"set \"s\" le 1 10", "no column"},
        {"get \"s\" all", "2;3;10;"},
        {"set \"s\" gt 3 7", "no column"},
        {"get \"s\" all", "2;3;7;"},
        {"set \"s\" gt 7 8", "refused"},
        {"set \"s\" eq 4 1", "refused"},
        {"set \"s\" eq 2 1", "no column"},
        {"set \"s\" max 3", "no column"},  // 3 is stored: 7 stays
        {"get \"s\" all", "1;3;7;"},
        {"set \"s\" max_k 0 9", "refused"},
        {"set \"s\" max_k 2 9", "refused"},
        {"set \"s\" min_k 1 0", "no column"},
        {"get \"s\" all", "0;3;7;"},
        {"del \"s\" eq 4", "no column"},
        {"del \"s\" lege 7 0", "no column"},
        {"del \"s\" max_k 0", "no column"},
        {"get \"s\" count", "3;"},
        {"del \"s\" max_k 2", "no column"},
        {"get \"s\" all", "0;"},
        {"ins \"s\" 5", "no column"},
        {"ins \"s\" 9", "no column"},
        {"del \"s\" gt 5", "no column"},
        {"del \"s\" min", "no column"},
        {"get \"s\" all", "5;"},
        {"del \"s\" all", "no column"},
        {"get \"s\" count", "0;"},
        {"del \"s\" min", "refused"},
    });
}

// A multiset set word rewrites every selected key, so le 100 2 turns all four into 2. del here is
// refused when nothing matches (eq 4, lt 2, or max on an empty multiset), unlike on a set. max_k 2
// answers the last two in order, 5 and 7.
TEST_F(SetCommands, MultisetWordsFollowItsRuns) {
    create("create multiset i64 m");
    check({
        {"ins \"m\" 5", "no column"},
        {"ins \"m\" 5", "no column"},
        {"get \"m\" rank 5", "0;"},
        {"ins \"m\" 5", "no column"},
        {"get \"m\" rank 5", "1;"},  // the middle 5 rose to the root
        {"ins \"m\" 7", "no column"},
        {"get \"m\" all", "5;5;5;7;"},
        {"get \"m\" eq 5", "5;5;5;"},
        {"get \"m\" lege 5 5", "5;5;5;"},
        {"get \"m\" gt 5", "7;"},
        {"get \"m\" ltgt 5 7", ""},
        {"get \"m\" max_k 2", "5;7;"},
        {"del \"m\" eq 4", "refused"},
        {"del \"m\" max_k 0", "refused"},
        {"set \"m\" max_k 0 1", "no column"},
        {"set \"m\" eq 5 9", "no column"},
        {"get \"m\" all", "7;9;9;9;"},
        {"set \"m\" le 100 2", "no column"},
        {"get \"m\" all", "2;2;2;2;"},
        {"set \"m\" gt 100 2", "no column"},
        {"del \"m\" min_k 3", "no column"},
        {"get \"m\" all", "2;"},
        {"del \"m\" lt 2", "refused"},
        {"del \"m\" le 2", "no column"},
        {"del \"m\" max", "refused"},
        {"set \"m\" min 1", "refused"},
        {"del \"m\" all", "no column"},
    });
}

// NaN is refused as a key, and 1.50 is refused as a duplicate of 1.5. get eq nan answers an empty
// column while rank nan answers none. The empty string sorts first and shows as nothing before its
// ';'. legt a b selects keys above a up to b, and set min replaces the earliest date.
TEST_F(SetCommands, FloatingStringAndDateKeys) {
    create("create set double d");
    create("create multiset string ms");
    create("create set date dt");
    check({
        {"ins \"d\" 1.5", "no column"},
        {"ins \"d\" -2", "no column"},
        {"ins \"d\" nan", "refused"},
        {"ins \"d\" 1.50", "refused"},
        {"get \"d\" all", "-2.00000000000000000;1.50000000000000000;"},
        {"get \"d\" ge 0", "1.50000000000000000;"},
        {"get \"d\" eq nan", ""},
        {"get \"d\" rank nan", "no column"},
        {"set \"d\" eq 1.5 nan", "refused"},
        {"del \"d\" le nan", "no column"},
        {"get \"d\" count", "2;"},

        {"ins \"ms\" ab", "no column"},
        {"ins \"ms\" c", "no column"},
        {"ins \"ms\" ab", "no column"},
        {"ins \"ms\" \"\"", "no column"},
        {"get \"ms\" all", ";ab;ab;c;"},
        {"get \"ms\" legt a b", "ab;ab;"},
        {"set \"ms\" eq ab b", "no column"},
        {"get \"ms\" all", ";b;b;c;"},
        {"del \"ms\" ge b", "no column"},
        {"get \"ms\" all", ";"},

        {"ins \"dt\" 2021-01-05", "no column"},
        {"ins \"dt\" 2020-12-31", "no column"},
        {"ins \"dt\" 2020-12-31", "refused"},
        {"get \"dt\" lege 2020-01-01 2020-12-31", "2020-12-31;"},
        {"get \"dt\" rank 2021-01-05", "1;"},
        {"set \"dt\" min 2022-02-02", "no column"},
        {"get \"dt\" all", "2021-01-05;2022-02-02;"},
        {"del \"dt\" lt 2022-01-01", "no column"},
        {"get \"dt\" all", "2022-02-02;"},
    });
}

// "the bag" is the second container created, so it answers to 1.
TEST_F(SetCommands, BackupClearRestoreBringsBothKindsBack) {
    testing::scoped_temp_dir dir;
    create("create set i16 s");
    create("create multiset string \"the bag\"");
    create("create multiset time empty");
    check({
        {"ins \"s\" -2", "no column"},
        {"ins \"s\" 300", "no column"},
        {"ins \"the bag\" b", "no column"},
        {"ins \"the bag\" a", "no column"},
        {"ins \"the bag\" b", "no column"},
        {"backup sets.db", "no column"},
        {"clear", "no column"},
        {"get \"s\" all", "refused"},
        {"restore sets.db", "no column"},
        {"get \"s\" all", "-2;300;"},
        {"get \"the bag\" all", "a;b;b;"},
        {"get \"empty\" count", "0;"},
        {"get 1 con_type", "multiset;"},
        {"backup again.db", "no column"},
    });
    // A backup of the restored state must equal the first backup byte for byte.
    EXPECT_EQ(testing::read_file("again.db"), testing::read_file("sets.db"));
    const std::string file = testing::read_file("sets.db");
    const std::string set_body = std::string("\x02\0\0\0\0\0\0\0\xFE\xFF\x2C\x01", 12);
    EXPECT_NE(file.find(std::string("set\x01\0\0\0\x01\0", 9) + set_body), std::string::npos);
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
