// Multimaps through the command dispatcher: ins of equal keys, the get words
// over their runs, set value and the re-keying words with the orders they
// leave, del by word, for integer, string and date/time keys, and backup,
// clear and restore keeping every run's order; each answer read back as the
// texts of its one column.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "console/cell_text.h"
#include "containers/multimap_adt.h"
#include "core/cell_value.h"
#include "core/date_time.h"
#include "engine/command_dispatcher.h"
#include "engine/database.h"
#include "temp_dir.h"

namespace orin::db::nosql::nosql_db {
namespace {

// Sizes the xstr to the view's length and copies the bytes into the buffer that resize answers; an
// empty view copies nothing.
orin::xstr text(std::string_view s) {
    orin::xstr out;
    std::memcpy(out.resize(s.size(), 0), s.data(), s.size());
    return out;
}

// One dispatcher command and the text that answer_of must give for it.
struct command_case {
    std::string command;
    std::string answer;  // see MultimapCommands::answer_of
};

// Each test gets a fresh database, so container names can repeat across tests.
class MultimapCommands : public ::testing::Test {
protected:
    database db;

    // "create multimap <types and name>", answering the new multimap.
    template <typename K, typename V>
    multimap_adt<K, V>& create(std::string_view types_and_name) {
        // The command text is the types and the name as given, so a name needs quotes only where
        // the command syntax asks for them.
        const std::string command = "create multimap " + std::string(types_and_name);
        result_set answer;
        EXPECT_TRUE(command_dispatcher(db, command.data(), command.size(), answer)) << command;
        // A successful create answers the new container's vkey in the first cell of its first
        // column.
        const std::uint64_t vkey = cell_value<std::uint64_t>(answer[0].cells[0]);
        EXPECT_EQ(db.container_at(vkey)->kind(), "multimap");
        // The cast relies on the kind check above and on K and V matching the types named in the
        // command.
        return static_cast<multimap_adt<K, V>&>(*db.container_at(vkey));
    }

    // What the command answered: "refused", "no column", or the texts of
    // its one column's cells, each followed by ";".
    std::string answer_of(std::string_view command) {
        result_set answer;
        // Three outcomes are kept apart here: a refused command, a true answer with no column, and
        // a column. A column with no rows gives "", which is not the same as "no column".
        if (!command_dispatcher(db, command.data(), command.size(), answer)) return "refused";
        if (answer.count == 0) return "no column";
        EXPECT_EQ(answer.count, 1u);
        // Every cell is followed by ";", so a cell whose text is empty still shows as ";". The
        // default value of an ins with a key alone reads this way.
        std::string texts;
        const result_column& column = answer[0];
        for (std::uint64_t i = 0; i < column.row_count(); ++i) {
            texts += orin::console::value_to_text(column.type, column.cells[i]) + ";";
        }
        return texts;
    }

    void check(const std::vector<command_case>& cases) {
        for (const command_case& c : cases) {
            // The trace names the command, so a failed comparison shows which line of a case list
            // it came from.
            SCOPED_TRACE(c.command);
            EXPECT_EQ(answer_of(c.command), c.answer);
        }
    }
};

// Pairs are inserted directly through ins_plain, not the dispatcher, so these cases test only the
// get words.
TEST_F(MultimapCommands, GetOnIntegerKeys) {
    auto& m = create<std::int32_t, orin::xstr>("i32 string m");
    // Key 5 gets a, b and d in that order with other keys in between, and value 5 must answer them
    // in insertion order.
    const std::pair<std::int32_t, const char*> pairs[] = {{5, "a"}, {7, "c"}, {5, "b"}, {-3, "n"}, {5, "d"}};
    for (const auto& [k, v] : pairs) ASSERT_TRUE(m.ins_plain(k, text(v)));
    // The empty multimap exists only for its answers: count gives 0, eq and all give an empty
    // column, and value, max and min give no column.
    auto& empty = create<std::uint8_t, std::int64_t>("u08 i64 empty");
    (void)empty;
    // eq answers the matching keys themselves and value answers their values; for absent keys the
    // two words differ, and a key with trailing text is refused.
    check({
        {"get \"m\" all", "-3;5;5;5;7;"},
        {"get \"m\" count", "5;"},
        {"get \"m\" eq 5", "5;5;5;"},
        {"get \"m\" eq 6", ""},  // absent: one column without rows
        {"get \"m\" value 5", "a;b;d;"},
        {"get \"m\" value 6", "no column"},
        {"get \"m\" max", "7;"},
        {"get \"m\" min", "-3;"},
        {"get \"m\" eq 5x", "refused"},
        {"get \"empty\" all", ""},
        {"get \"empty\" count", "0;"},
        {"get \"empty\" eq 1", ""},
        {"get \"empty\" value 1", "no column"},
        {"get \"empty\" max", "no column"},
        {"get \"empty\" min", "no column"},
    });
}

// String keys sort by their bytes as these cases show: the empty key first, uppercase before
// lowercase, and a prefix before its longer strings.
TEST_F(MultimapCommands, GetOnStringKeys) {
    auto& m = create<orin::xstr, std::int64_t>("string i64 s");
    // Key "a" is entered twice with other keys in between, so value a must answer 2 then 5.
    const std::pair<const char*, std::int64_t> pairs[] = {{"b", 1}, {"a", 2}, {"ab", 3}, {"", 4}, {"a", 5}, {"A", 6}};
    for (const auto& [k, v] : pairs) ASSERT_TRUE(m.ins_plain(text(k), v));
    check({
        {"get \"s\" all", ";A;a;a;ab;b;"},
        {"get \"s\" eq a", "a;a;"},
        {"get \"s\" value a", "2;5;"},
        {"get \"s\" value \"\"", "4;"},
        {"get \"s\" value ab", "3;"},
        {"get \"s\" eq abc", ""},
        {"get \"s\" max", "b;"},
        {"get \"s\" min", ";"},
        {"get \"s\" count", "6;"},
    });
}

// Dates and times are printed by value_to_text, which drops a zero fraction and trims trailing
// zeros, as 07:08:09.5 shows.
TEST_F(MultimapCommands, GetOnDateAndTimeKeys) {
    auto& d = create<orin::date, orin::time>("date time d");
    ASSERT_TRUE(d.ins_plain(orin::date(2021, 1, 5), orin::time(1, 2, 3, 0)));
    ASSERT_TRUE(d.ins_plain(orin::date(2020, 12, 31), orin::time(4, 5, 6, 0)));
    ASSERT_TRUE(d.ins_plain(orin::date(2021, 1, 5), orin::time(7, 8, 9, 500000000)));
    auto& t = create<orin::date_time, orin::xstr>("datetime string t");
    // The two stamps differ only by nanoseconds, 7 and 30. The eight-digit fraction .00000003
    // names the same 30 ns as nine digits would, while .000000008 names 8 ns, which no key holds.
    const orin::date_time early(orin::date(2020, 1, 1), orin::time(0, 0, 0, 7));
    const orin::date_time late(orin::date(2020, 1, 1), orin::time(0, 0, 0, 30));
    ASSERT_TRUE(t.ins_plain(late, text("l1")));
    ASSERT_TRUE(t.ins_plain(early, text("e1")));
    ASSERT_TRUE(t.ins_plain(late, text("l2")));
    check({
        {"get \"d\" all", "2020-12-31;2021-01-05;2021-01-05;"},
        {"get \"d\" value 2021-01-05", "01:02:03;07:08:09.5;"},
        {"get \"d\" eq 2021-01-05", "2021-01-05;2021-01-05;"},
        {"get \"d\" max", "2021-01-05;"},
        {"get \"d\" min", "2020-12-31;"},
        {"get \"d\" count", "3;"},
        {"get \"t\" value \"2020-01-01 00:00:00.00000003\"", "l1;l2;"},
        {"get \"t\" value \"2020-01-01 00:00:00.000000007\"", "e1;"},
        {"get \"t\" value \"2020-01-01 00:00:00.000000008\"", "no column"},
        {"get \"t\" min", "2020-01-01 00:00:00.000000007;"},
    });
}


// ins, set and del answer true with no column ("no column") or false
// ("refused"); the get commands after them show the stored order.
TEST_F(MultimapCommands, InsKeepsEqualKeysInTheOrderTheyCame) {
    // Each ins answers true with no column, even for an exact duplicate pair, since a multimap
    // keeps every pair.
    create<std::int32_t, orin::xstr>("i32 string m");
    check({
        {"ins \"m\" 2 x", "no column"},
        {"ins \"m\" 1 y", "no column"},
        {"ins \"m\" 2 z", "no column"},
        {"ins \"m\" 1 w", "no column"},
        {"ins \"m\" 1 w", "no column"},  // the very same pair again
        {"ins \"m\" 3", "no column"},    // a key alone takes the default value
        {"get \"m\" all", "1;1;1;2;2;3;"},
        {"get \"m\" count", "6;"},
        {"get \"m\" value 1", "y;w;w;"},
        {"get \"m\" value 2", "x;z;"},
        {"get \"m\" value 3", ";"},
        {"get \"m\" min", "1;"},
        {"get \"m\" max", "3;"},
        {"ins \"m\" 1x y", "refused"},
        {"ins \"m\" first 4", "refused"},  // a multimap has no positions
        {"get \"m\" count", "6;"},
    });
}

// These cases fix the stored order each re-keying word leaves: moving a run to a larger empty key
// ("up"), to a smaller one ("down"), and onto a key already held ("onto"); the answers of value
// show that order.
TEST_F(MultimapCommands, SetValueAndReKeyingLeaveTheirOrders) {
    create<std::uint32_t, std::uint32_t>("u32 u32 up");
    create<std::uint32_t, std::uint32_t>("u32 u32 down");
    create<std::uint32_t, std::uint32_t>("u32 u32 onto");
    create<std::int32_t, orin::xstr>("i32 string ends");
    // For "ends", min re-keys the first stored pair of the smallest key and max the last stored
    // pair of the largest. Re-keying a pair to its own key still puts it behind its equals, which
    // is how (1,a) comes to follow (1,b).
    check({
        {"ins \"up\" 1 10", "no column"},
        {"ins \"up\" 1 20", "no column"},
        {"ins \"up\" 1 30", "no column"},
        {"set \"up\" eq 1 2", "no column"},
        {"get \"up\" value 2", "20;30;10;"},
        {"get \"up\" eq 1", ""},
        {"set \"up\" eq 1 2", "refused"},  // no pair holds 1 any more
        {"set \"up\" eq 2 2", "no column"},  // to itself: nothing moves
        {"get \"up\" value 2", "20;30;10;"},

        {"ins \"down\" 1 10", "no column"},
        {"ins \"down\" 1 20", "no column"},
        {"ins \"down\" 1 30", "no column"},
        {"set \"down\" eq 1 0", "no column"},
        {"get \"down\" value 0", "20;10;30;"},

        {"ins \"onto\" 1 10", "no column"},
        {"ins \"onto\" 1 20", "no column"},
        {"ins \"onto\" 2 5", "no column"},
        {"set \"onto\" eq 1 2", "no column"},
        {"get \"onto\" value 2", "5;20;10;"},
        {"get \"onto\" count", "3;"},

        {"set \"ends\" min 5", "refused"},  // empty
        {"set \"ends\" max 5", "refused"},
        {"ins \"ends\" 1 a", "no column"},
        {"ins \"ends\" 1 b", "no column"},
        {"ins \"ends\" 2 c", "no column"},
        {"set \"ends\" min 1", "no column"},  // (1,b) (1,a) (2,c)
        {"get \"ends\" value 1", "b;a;"},
        {"set \"ends\" min 5", "no column"},  // (1,a) (2,c) (5,b)
        {"get \"ends\" all", "1;2;5;"},
        {"get \"ends\" value 5", "b;"},
        {"set \"ends\" max 0", "no column"},  // (0,b) (1,a) (2,c)
        {"get \"ends\" all", "0;1;2;"},
        {"get \"ends\" value 0", "b;"},
        {"set \"ends\" max 2", "no column"},  // its own key: nothing visible changes
        {"get \"ends\" value 2", "c;"},
        {"ins \"ends\" 2 d", "no column"},
        {"set \"ends\" value 2 x", "no column"},
        {"get \"ends\" value 2", "x;x;"},
        {"set \"ends\" value 7 x", "refused"},
        {"set \"ends\" min 1x", "refused"},
        {"get \"ends\" count", "4;"},
    });
}

// del min, del max and del eq are refused when nothing matches, while del all answers true even on
// an empty multimap.
TEST_F(MultimapCommands, DelByWord) {
    create<std::int32_t, orin::xstr>("i32 string d");
    // del min takes the first stored pair of the smallest key and del max the last stored pair of
    // the largest, so (1,d) goes before (1,b). del eq 5 removes both (5,x) pairs at once.
    check({
        {"del \"d\" min", "refused"},
        {"del \"d\" max", "refused"},
        {"del \"d\" eq 1", "refused"},
        {"del \"d\" all", "no column"},
        {"ins \"d\" 1 a", "no column"},
        {"ins \"d\" 1 b", "no column"},
        {"ins \"d\" 2 c", "no column"},
        {"ins \"d\" 1 d", "no column"},
        {"del \"d\" min", "no column"},  // (1,a)
        {"del \"d\" max", "no column"},  // (2,c)
        {"del \"d\" max", "no column"},  // (1,d): the latest of the largest key
        {"get \"d\" value 1", "b;"},
        {"ins \"d\" 5 x", "no column"},
        {"ins \"d\" 5 x", "no column"},
        {"ins \"d\" 7 y", "no column"},
        {"del \"d\" eq 5", "no column"},
        {"del \"d\" eq 5", "refused"},
        {"del \"d\" eq 6", "refused"},
        {"get \"d\" all", "1;7;"},
        {"del \"d\" all", "no column"},
        {"get \"d\" count", "0;"},
        {"del \"d\" all", "no column"},
    });
}

// Re-keying the run of "k" to "m" and the later value set must keep all three pairs together under
// one key.
TEST_F(MultimapCommands, StringKeys) {
    create<orin::xstr, std::int64_t>("string i64 s");
    // 65535 bytes is the longest key these cases accept; one byte more is refused for ins and for
    // re-keying alike, and the count stays 4.
    const std::string longest(65535, 'x');
    check({
        {"ins \"s\" \"k\" 10", "no column"},
        {"ins \"s\" \"k\" 20", "no column"},
        {"ins \"s\" \"k\" 30", "no column"},
        {"set \"s\" eq \"k\" \"m\"", "no column"},
        {"get \"s\" value \"m\"", "20;30;10;"},
        {"ins \"s\" \"K\" 1", "no column"},
        {"ins \"s\" \"k \" 2", "no column"},
        {"ins \"s\" \"!\" 3", "no column"},
        {"get \"s\" all", "!;K;k ;m;m;m;"},
        {"get \"s\" eq \"k\"", ""},
        {"get \"s\" value \"K\"", "1;"},  // other case and a trailing blank do not match
        {"get \"s\" value \"k \"", "2;"},
        {"set \"s\" value \"m\" 7", "no column"},
        {"get \"s\" value \"m\"", "7;7;7;"},
        {"set \"s\" min \"z\"", "no column"},  // the smallest key moves last
        {"get \"s\" max", "z;"},
        {"del \"s\" eq \"m\"", "no column"},
        {"get \"s\" all", "K;k ;z;"},
        {"ins \"s\" \"" + longest + "\" 1", "no column"},
        {"ins \"s\" \"" + longest + "y\" 1", "refused"},  // beyond a result cell
        {"set \"s\" max \"" + longest + "y\"", "refused"},
        {"get \"s\" count", "4;"},
    });
}

// Each key type repeats the pattern: a run entered under one key, re-keyed, read by value, then
// deleted.
TEST_F(MultimapCommands, DateAndTimeKeys) {
    create<orin::date, orin::xstr>("date string d");
    create<orin::time, std::uint8_t>("time u08 t");
    create<orin::date_time, orin::xstr>("datetime string dt");
    // A date run moved to an earlier date keeps the order shown, and set max sends the single
    // largest pair to the front.
    check({
        {"ins \"d\" 2021-01-05 a", "no column"},
        {"ins \"d\" 2021-01-05 b", "no column"},
        {"ins \"d\" 2021-01-05 c", "no column"},
        {"get \"d\" all", "2021-01-05;2021-01-05;2021-01-05;"},
        {"set \"d\" eq 2021-01-05 2020-01-01", "no column"},
        {"get \"d\" value 2020-01-01", "b;a;c;"},
        {"ins \"d\" 2020-12-31 z", "no column"},
        {"get \"d\" all", "2020-01-01;2020-01-01;2020-01-01;2020-12-31;"},
        {"set \"d\" max 2019-06-30", "no column"},  // (2020-12-31, z) moves to the front
        {"get \"d\" min", "2019-06-30;"},
        {"get \"d\" value 2019-06-30", "z;"},
        {"del \"d\" min", "no column"},
        {"del \"d\" eq 2020-01-01", "no column"},
        {"get \"d\" count", "0;"},

        {"ins \"t\" 10:00:00.5 1", "no column"},
        {"ins \"t\" 10:00:00 2", "no column"},
        {"ins \"t\" 10:00:00.5 3", "no column"},
        {"get \"t\" all", "10:00:00;10:00:00.5;10:00:00.5;"},
        {"get \"t\" value 10:00:00.50", "1;3;"},
        {"get \"t\" value 10:00:00.6", "no column"},  // only the fraction differs
        {"set \"t\" min 11:00:00", "no column"},
        {"get \"t\" max", "11:00:00;"},
        {"del \"t\" max", "no column"},
        {"get \"t\" value 10:00:00.5", "1;3;"},
        {"set \"t\" value 10:00:00.5 9", "no column"},
        {"get \"t\" value 10:00:00.5", "9;9;"},

        {"ins \"dt\" \"2020-01-01 00:00:00.00000003\" l1", "no column"},
        {"ins \"dt\" \"2020-01-01 00:00:00.000000007\" e1", "no column"},
        {"ins \"dt\" \"2020-01-01 00:00:00.00000003\" l2", "no column"},
        {"get \"dt\" value \"2020-01-01 00:00:00.00000003\"", "l1;l2;"},
        {"set \"dt\" max \"2020-01-01 00:00:00.000000007\"", "no column"},
        {"get \"dt\" value \"2020-01-01 00:00:00.000000007\"", "e1;l2;"},
        {"del \"dt\" eq \"2020-01-01 00:00:00.000000007\"", "no column"},
        {"get \"dt\" all", "2020-01-01 00:00:00.00000003;"},
    });
}

// NaN is refused wherever it would become or select a key, yet eq and value on it answer like an
// absent key.
TEST_F(MultimapCommands, NanNeverBecomesAKeyAndFindsNothing) {
    create<double, std::uint8_t>("double u08 f");
    // -0 and 0 compare equal, so both inserts land in one run and value 0 answers 1 then 2.
    check({
        {"ins \"f\" nan 1", "refused"},
        {"ins \"f\" -0 1", "no column"},
        {"ins \"f\" 0 2", "no column"},
        {"set \"f\" min nan", "refused"},
        {"set \"f\" eq 0 nan", "refused"},
        {"set \"f\" eq nan 1", "refused"},
        {"set \"f\" value nan 5", "refused"},
        {"del \"f\" eq nan", "refused"},
        {"get \"f\" eq nan", ""},
        {"get \"f\" value nan", "no column"},
        {"get \"f\" value 0", "1;2;"},  // -0 and 0 are one key
        {"get \"f\" count", "2;"},
    });
}


// The temporary directory is held for the whole test, while the backup file is named by a relative
// path.
TEST_F(MultimapCommands, BackupClearRestoreKeepsEveryRunInOrder) {
    testing::scoped_temp_dir dir;
    create<std::int16_t, orin::xstr>("i16 string n");
    create<orin::xstr, orin::date>("string date s");
    create<orin::time, std::int8_t>("time i08 t");
    // The same expectations run before the backup and after the restore. They include an empty
    // text value, a default date and runs that interleave with other keys.
    const std::vector<command_case> filled = {
        {"get \"n\" all", "-1;-1;4;4;4;"},
        {"get \"n\" value 4", "c;a;b;"},
        {"get \"n\" value -1", ";z;"},
        {"get \"s\" value \"dup\"", "2024-02-29;2020-10-16;2000-01-01;"},
        {"get \"t\" value 23:59:59.999999999", "-1;1;-128;"},
        {"get \"t\" count", "4;"},
    };
    // Keys 4 and -1 alternate on insertion, so each run's order differs from both key order and
    // the order of the text values.
    check({
        {"ins \"n\" 4 c", "no column"},
        {"ins \"n\" -1 \"\"", "no column"},
        {"ins \"n\" 4 a", "no column"},
        {"ins \"n\" -1 z", "no column"},
        {"ins \"n\" 4 b", "no column"},
        {"ins \"s\" \"dup\" 2024-02-29", "no column"},
        {"ins \"s\" \"dup\"", "no column"},  // the default date
        {"ins \"s\" \"dup\" 2000-01-01", "no column"},
        {"ins \"t\" 23:59:59.999999999 -1", "no column"},
        {"ins \"t\" 00:00:00 0", "no column"},
        {"ins \"t\" 23:59:59.999999999 1", "no column"},
        {"ins \"t\" 23:59:59.999999999 -128", "no column"},
    });
    check(filled);
    // After clear the multimap is gone, so get is refused; only the restore can bring the runs
    // back.
    check({
        {"backup runs.db", "no column"},
        {"clear", "no column"},
        {"get \"n\" count", "refused"},
        {"restore runs.db", "no column"},
    });
    // The restored multimaps must give the very answers they gave before the backup.
    check(filled);
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
