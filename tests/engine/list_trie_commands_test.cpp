// The list and trie kinds driven by text commands through
// command_dispatcher: every ins, get, set and del word a list serves over
// integer, string and datetime elements with the exact answer after each
// step; list handles from "get ... ptr" used by ins, set and del, and stale
// or foreign handles refused; trie ins, contain, ucontain, all, count and
// del all; backup, clear, restore of both kinds.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/command_dispatcher.h"
#include "engine/database.h"
#include "tests/engine/answer_text.h"
#include "temp_dir.h"

namespace orin::db::nosql::nosql_db {
namespace {

using strings = std::vector<std::string>;
using testing::column_texts;

// Six elements, as typed and as a get answers them.
struct family {
    // Printed by PrintTo in gtest messages; it takes no part in any command.
    const char* name;
    const char* type;
    // Command spellings of the six elements, in ascending order; a $n placeholder in a step picks
    // index n.
    std::array<const char*, 6> typed;
    // The same elements as an answer prints them: integer "0x10" comes back "16", a quoted string
    // loses its quotes, and a datetime gets a space for its T and nine fraction digits.
    std::array<const char*, 6> shown;
};

// Each entry runs every ListCommands case once, the integer one reaching both i64 limits.
const family families[] = {
    {"integer", "i64", {"-9223372036854775808", "-5", "0", "0x10", "100", "9223372036854775807"},
     {"-9223372036854775808", "-5", "0", "16", "100", "9223372036854775807"}},
    {"string", "string", {"\"A b\"", "a", "ab", "b", "c1", "zz"}, {"A b", "a", "ab", "b", "c1", "zz"}},
    {"datetime", "datetime",
     {"1999-12-31T23:59:59", "2020-10-16T00:00:00", "2020-10-16T17:34:36", "2020-10-16T17:34:36.25",
      "2020-10-17T00:00:00", "9999-12-31T23:59:59"},
     {"1999-12-31 23:59:59", "2020-10-16 00:00:00", "2020-10-16 17:34:36", "2020-10-16 17:34:36.250000000",
      "2020-10-17 00:00:00", "9999-12-31 23:59:59"}},
};

void PrintTo(const family& f, std::ostream* os) { *os << f.name; }

// One command and what it must answer: ok is the dispatcher's answer;
// column holds the rows of the one answer column, or nullopt for none.
struct step {
    // May hold $n and %name placeholders, replaced by expand before the command runs.
    std::string command;
    bool ok;
    // An empty vector and nullopt differ: col("get 0 all", {}) wants one column with no rows,
    // while done("get 0 first") wants no column at all.
    std::optional<strings> column;
};

// col wants success with one column; done wants success with no column; refused wants failure, and
// play then also checks that no column was answered.
step col(std::string command, strings rows) { return {std::move(command), true, std::move(rows)}; }
step done(std::string command) { return {std::move(command), true, std::nullopt}; }
step refused(std::string command) { return {std::move(command), false, std::nullopt}; }

class Commands : public ::testing::Test {
protected:
    // Destroying the previous answer first means each check sees only this command's columns.
    bool run(std::string_view command) {
        answer.destroy();
        return command_dispatcher(db, command.data(), command.size(), answer);
    }

    // Runs a command that must answer one column of one row; answers the row.
    std::string one(const std::string& command) {
        EXPECT_TRUE(run(command)) << command;
        // Rows are read only when exactly one column came back; otherwise the size check fails and
        // an empty string is returned so the caller can go on.
        const strings rows = answer.count == 1 ? column_texts(answer) : strings{};
        EXPECT_EQ(rows.size(), 1u) << command;
        return rows.empty() ? std::string() : rows[0];
    }

    // Placeholders in a command are expanded with the typed spellings and those in expected rows
    // with the shown ones, so one table of steps serves every family; ASSERT stops at the first
    // step whose outcome differs, since later steps depend on the list's state.
    void play(const std::vector<step>& steps, const std::array<const char*, 6>& typed,
              const std::array<const char*, 6>& shown) {
        for (const step& s : steps) {
            const std::string command = expand(s.command, typed);
            SCOPED_TRACE(command);
            ASSERT_EQ(run(command), s.ok);
            if (!s.column) {
                EXPECT_EQ(answer.count, 0u);
                continue;
            }
            ASSERT_EQ(answer.count, 1u);
            strings want;
            for (const std::string& row : *s.column) want.push_back(expand(row, shown));
            EXPECT_EQ(column_texts(answer), want);
        }
    }

    // $0..$5 stand for elements; %name for a handle stored under that name.
    std::string expand(std::string text, const std::array<const char*, 6>& values) const {
        // Each $ takes the single digit after it as an index into values; at then skips past the
        // inserted text, so nothing within a value is expanded again.
        for (std::size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at)) {
            const std::string value = values[static_cast<std::size_t>(text[at + 1] - '0')];
            text.replace(at, 2, value);
            at += value.size();
        }
        // Only the first % is replaced, its name running to the next space or the end: "get 0
        // ptr_n %h2" gets the text stored under h2, and at throws for a name never taken.
        const std::size_t mark = text.find('%');
        if (mark != std::string::npos) {
            const std::size_t end = text.find(' ', mark);
            const std::string name = text.substr(mark + 1, end == std::string::npos ? end : end - mark - 1);
            text.replace(mark, name.size() + 1, handles.at(name));
        }
        return text;
    }

    database db;
    result_set answer;
    std::map<std::string, std::string> handles;
};

class ListCommands : public Commands, public ::testing::WithParamInterface<family> {
protected:
    void play(const std::vector<step>& steps) { Commands::play(steps, GetParam().typed, GetParam().shown); }
    void take_handle(const std::string& name, const std::string& command) {
        // The handle is kept as the answer's text and pasted back into later commands unchanged.
        handles[name] = one(expand(command, GetParam().typed));
    }
};

TEST_P(ListCommands, EveryWordByPositionAndEnd) {
    // The list is container 0, addressed by its number in every step.
    ASSERT_TRUE(run(std::string("create list ") + GetParam().type));
    // Empty list: get words answer an empty column or none, del first, last and range are refused,
    // the _k words with k 1 are accepted. Positions count from 1: ins last $2, ins first $0 and
    // ins nth 2 $1 give [$0,$1,$2], nth 4 appends at count+1, nth 6 and nth 0 are refused. range
    // and last_k clip at the end. After set nth 1 $5, set range 2 3 $4 turns [$5,$1,$2,$3] into
    // [$5,$4,$4,$3].
    play({
        col("get 0 all", {}),           done("get 0 first"),           done("get 0 last"),
        done("get 0 range 1 1"),        col("get 0 first_k 1", {}),    col("get 0 last_k 1", {}),
        col("get 0 count", {"0"}),      refused("del 0 first"),        refused("del 0 last"),
        refused("del 0 range 1 1"),     done("del 0 first_k 1"),       done("del 0 last_k 1"),
        done("set 0 all $1"),           refused("set 0 first $1"),     refused("set 0 last $1"),
        refused("set 0 range 1 1 $1"),  done("set 0 first_k 1 $1"),    done("get 0 ptr $1"),
        done("get 0 idx_of $1"),
        done("ins 0 last $2"),          done("ins 0 first $0"),        done("ins 0 nth 2 $1"),
        done("ins 0 nth 4 $3"),         refused("ins 0 nth 6 $4"),     refused("ins 0 nth 0 $4"),
        col("get 0 all", {"$0", "$1", "$2", "$3"}),
        col("get 0 nth 2", {"$1"}),     done("get 0 nth 5"),           done("get 0 nth 0"),
        col("get 0 first", {"$0"}),     col("get 0 last", {"$3"}),
        col("get 0 range 2 9", {"$1", "$2", "$3"}),                    done("get 0 range 3 2"),
        done("get 0 range 5 6"),        col("get 0 first_k 2", {"$0", "$1"}),
        col("get 0 last_k 3", {"$1", "$2", "$3"}),                    col("get 0 last_k 9", {"$0", "$1", "$2", "$3"}),
        done("get 0 first_k 0"),        col("get 0 idx_of $2", {"2"}), col("get 0 idx_of $0", {"0"}),
        done("get 0 idx_of $5"),        col("get 0 count", {"4"}),     done("get 0 min"),
        done("get 0 max"),              done("get 0 eq $1"),
        done("set 0 nth 1 $5"),         refused("set 0 nth 5 $5"),     refused("set 0 nth 0 $5"),
        done("set 0 range 2 3 $4"),     refused("set 0 range 5 5 $4"),
        col("get 0 all", {"$5", "$4", "$4", "$3"}),
        done("set 0 first_k 1 $0"),     done("set 0 last_k 1 $1"),     refused("set 0 last_k 0 $1"),
        col("get 0 all", {"$0", "$4", "$4", "$1"}),
        done("set 0 first $2"),         done("set 0 last $3"),
        col("get 0 all", {"$2", "$4", "$4", "$3"}),
        done("set 0 all $5"),           col("get 0 all", {"$5", "$5", "$5", "$5"}),
        refused("set 0 min $1"),
        done("ins 0 nth 2 $0"),         done("ins 0 last $1"),         done("del 0 nth 1"),
        refused("del 0 nth 6"),         refused("del 0 nth 0"),
        col("get 0 all", {"$0", "$5", "$5", "$5", "$1"}),
        done("del 0 range 2 3"),        col("get 0 all", {"$0", "$5", "$1"}),
        done("del 0 range 3 99"),       col("get 0 all", {"$0", "$5"}),
        done("del 0 first"),            done("del 0 last"),            col("get 0 all", {}),
        done("ins 0 last $2"),          done("ins 0 last $3"),         done("ins 0 last $4"),
        done("del 0 first_k 2"),        col("get 0 all", {"$4"}),      refused("del 0 first_k 0"),
        done("ins 0 first $0"),         done("del 0 last_k 9"),        col("get 0 all", {}),
        done("ins 0 first $4"),         done("del 0 all"),             col("get 0 count", {"0"}),
        refused("del 0 min"),           refused("ins 0 $1"),
    });
}

TEST_P(ListCommands, HandlesFromPtrServeInsSetAndDel) {
    ASSERT_TRUE(run(std::string("create list ") + GetParam().type));
    // Two equal $1 elements let ptr, ptr_n and ptr_p tell nodes apart: the list reads
    // [$0,$1,$2,$1].
    play({done("ins 0 last $0"), done("ins 0 last $1"), done("ins 0 last $2"), done("ins 0 last $1")});
    take_handle("h0", "get 0 ptr $0");
    take_handle("h1", "get 0 ptr $1");  // the first of the two, nearer the head
    take_handle("h2", "get 0 ptr $2");
    // h0's next and h2's previous are both the first $1 node.
    EXPECT_EQ(one("get 0 ptr_n " + handles["h0"]), handles["h1"]);
    EXPECT_EQ(one("get 0 ptr_p " + handles["h2"]), handles["h1"]);
    take_handle("h3", "get 0 ptr_n %h2");
    // Handle 0 names no node: ptr_p of the head, ptr_n of the tail and both of 0 answer "0", val 0
    // answers nothing, set val 0 is refused, del ptr 0 is accepted. ins val inserts before the
    // named node, 0 meaning after the tail: from [$0,$1,$2,$1], $5 goes before $0, $4 before $2
    // and $3 at the end. Large numbers naming no node are refused like the removed h2.
    play({
        col("get 0 ptr_p %h0", {"0"}),  col("get 0 ptr_n %h3", {"0"}),  col("get 0 ptr_n 0", {"0"}),
        col("get 0 ptr_p 0", {"0"}),    col("get 0 val %h3", {"$1"}),  col("get 0 val %h2", {"$2"}),
        done("get 0 val 0"),            refused("set 0 val 0 $5"),     done("del 0 ptr 0"),
        done("ins 0 val %h0 $5"),       done("ins 0 val %h2 $4"),      done("ins 0 val 0 $3"),
        col("get 0 all", {"$5", "$0", "$1", "$4", "$2", "$1", "$3"}),
        done("set 0 val %h1 $0"),       done("del 0 ptr %h2"),
        col("get 0 all", {"$5", "$0", "$0", "$4", "$1", "$3"}),
        // h2 names a removed node now: every handle word refuses it.
        done("get 0 val %h2"),          done("get 0 ptr_n %h2"),       done("get 0 ptr_p %h2"),
        refused("set 0 val %h2 $1"),    refused("ins 0 val %h2 $1"),   refused("del 0 ptr %h2"),
        refused("ins 0 val 0x7fffffffffffffff $1"),      refused("del 0 ptr 18446744073709551615"),
        col("get 0 all", {"$5", "$0", "$0", "$4", "$1", "$3"}),
        done("del 0 ptr %h0"),          done("del 0 all"),             refused("set 0 val %h1 $1"),
        col("get 0 count", {"0"}),
    });
}

TEST_P(ListCommands, AHandleOfAnotherListIsRefused) {
    ASSERT_TRUE(run(std::string("create list ") + GetParam().type + " one"));
    ASSERT_TRUE(run(std::string("create list ") + GetParam().type + " two"));
    play({done("ins \"one\" last $0"), done("ins \"two\" last $0")});
    take_handle("foreign", "get \"one\" ptr $0");
    // A handle from list one used on list two: reads answer nothing and writes are refused,
    // leaving two as it was, while one still resolves it.
    play({
        done("get \"two\" val %foreign"), refused("set \"two\" val %foreign $1"),
        refused("ins \"two\" val %foreign $1"), refused("del \"two\" ptr %foreign"),
        col("get \"two\" all", {"$0"}), col("get \"one\" val %foreign", {"$0"}),
    });
}

INSTANTIATE_TEST_SUITE_P(Families, ListCommands, ::testing::ValuesIn(families));

TEST_F(Commands, TrieWords) {
    ASSERT_TRUE(run("create trie"));
    const std::array<const char*, 6> none{"", "", "", "", "", ""};
    // Duplicates and the empty word are refused. all answers byte order, so "Zeta" comes first and
    // "a b" precedes "ab". contain wants the whole word in its exact case, so the prefix "a" is
    // not found; ucontain ignores letter case. Position words are refused and get first answers
    // nothing.
    play({
        col("get 0 all", {}),             col("get 0 count", {"0"}),
        col("get 0 contain abc", {"0"}),  col("get 0 ucontain abc", {"0"}),
        done("ins 0 abc"),                refused("ins 0 abc"),              done("ins 0 ab"),
        refused("ins 0 \"\""),            done("ins 0 Zeta"),                done("ins 0 \"a b\""),
        col("get 0 count", {"4"}),        col("get 0 all", {"Zeta", "a b", "ab", "abc"}),
        col("get 0 contain abc", {"1"}),  col("get 0 contain ABC", {"0"}),  col("get 0 ucontain ABC", {"1"}),
        col("get 0 ucontain aBc", {"1"}), col("get 0 contain a", {"0"}),    col("get 0 ucontain zETA", {"1"}),
        col("get 0 contain \"\"", {"0"}), col("get 0 ucontain \"\"", {"0"}),
        refused("ins 0 first abc"),       refused("ins 0 last abc"),        done("get 0 first"),
        refused("del 0 first"),           refused("set 0 all x"),
        done("del 0 all"),                col("get 0 count", {"0"}),         col("get 0 all", {}),
        done("ins 0 abc"),                col("get 0 all", {"abc"}),
    }, none, none);
    // Bytes of 128 and more are refused and never found.
    ASSERT_FALSE(run("ins 0 \"a\xc3\xa9\""));
    // The refused word is absent both exactly and ignoring case, and the count stays at the one
    // word left from the table.
    EXPECT_EQ(one("get 0 contain \"a\xc3\xa9\""), "0");
    EXPECT_EQ(one("get 0 ucontain \"\xc3\xa9\""), "0");
    EXPECT_EQ(one("get 0 count"), "1");
}

// A trie given a key type other than string holds no words: ins is refused, all answers no column
// instead of an empty one, and key_type still answers string.
TEST_F(Commands, TrieOverAnotherKeyTypeTakesNoWord) {
    ASSERT_TRUE(run("create trie i32"));
    EXPECT_EQ(one("get 0 count"), "0");
    EXPECT_FALSE(run("ins 0 abc"));
    ASSERT_TRUE(run("get 0 all"));
    EXPECT_EQ(answer.count, 0u);
    EXPECT_EQ(one("get 0 key_type"), "string");
}

// backup and restore name relative files, which land in the scoped temporary directory while the
// fixture lives.
class ListTrieDatabase : public Commands {
protected:
    testing::scoped_temp_dir dir;
};

TEST_F(ListTrieDatabase, BackupClearRestoreKeepsListsAndTries) {
    // Containers become ls 0, ld 1, empty 2 and tries 3 and 4; ls holds an empty string and one
    // with a space, and trie 3 mixes letter cases.
    const std::vector<std::string> setup = {
        "create list string ls",  "ins \"ls\" last b",  "ins \"ls\" last \"\"",  "ins \"ls\" first \"a z\"",
        "create list datetime ld", "ins \"ld\" last 2020-10-16T17:34:36.5", "ins \"ld\" first 1999-01-02T03:04:05",
        "create list u08 empty",  "create trie",  "ins 3 b",  "ins 3 abc",  "ins 3 B",  "ins 3 ab",
        "create trie",
    };
    for (const std::string& command : setup) ASSERT_TRUE(run(command)) << command;
    const std::string old_handle = one("get \"ls\" ptr b");
    ASSERT_TRUE(run("backup lt.db"));
    const std::string file = testing::read_file("lt.db");
    ASSERT_TRUE(run("clear"));
    EXPECT_EQ(db.container_count(), 0u);
    ASSERT_TRUE(run("restore lt.db"));
    // clear removes all five containers and restore brings them back in the same numbering, since
    // play below addresses tries 3 and 4 by number.
    EXPECT_EQ(db.container_count(), 5u);
    const std::array<const char*, 6> none{"", "", "", "", "", ""};
    // Order, the empty string, the half-second fraction, the empty list and both tries survive;
    // refusing the duplicate ab shows the restored trie still checks held words.
    play({
        col("get \"ls\" all", {"a z", "b", ""}),
        col("get \"ld\" all", {"1999-01-02 03:04:05", "2020-10-16 17:34:36.500000000"}),
        col("get \"empty\" all", {}),
        col("get 3 all", {"B", "ab", "abc", "b"}),
        col("get 3 count", {"4"}),
        col("get 3 ucontain ABC", {"1"}),
        col("get 3 contain ABC", {"0"}),
        col("get 4 all", {}),
        refused("ins 3 ab"),
    }, none, none);
    // Restored nodes have new handles: the one taken before the backup names none.
    EXPECT_NE(one("get \"ls\" ptr b"), old_handle);
    // The old handle is accepted but answers no column, as a removed node's handle did above.
    ASSERT_TRUE(run("get \"ls\" val " + old_handle));
    EXPECT_EQ(answer.count, 0u);
    ASSERT_TRUE(run("clear"));
    ASSERT_TRUE(run("restore lt.db"));
    ASSERT_TRUE(run("backup again.db"));
    // Backing up the restored database gives a file byte for byte equal to the first one.
    EXPECT_EQ(testing::read_file("again.db"), file);
}

TEST_F(ListTrieDatabase, DamagedBodiesFailTheRestore) {
    ASSERT_TRUE(run("create trie"));
    ASSERT_TRUE(run("ins 0 abc"));
    ASSERT_TRUE(run("backup good.db"));
    const std::string file = testing::read_file("good.db");
    // Losing only the final byte makes restore fail.
    testing::write_file("cut.db", std::string_view(file).substr(0, file.size() - 1));
    EXPECT_FALSE(run("restore cut.db"));
    std::string hostile = file;
    hostile[hostile.size() - 4] = '\x7f';  // the top byte of the word's length
    testing::write_file("hostile.db", hostile);
    EXPECT_FALSE(run("restore hostile.db"));
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
