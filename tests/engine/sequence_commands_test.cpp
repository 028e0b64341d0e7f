// The vector, stack, heap, deque and queue kinds driven by text commands
// through command_dispatcher, once per element family (integer, string,
// datetime): every ins, get, set and del word each kind serves, with the
// exact answer after each step; words a kind lacks answer no column or are
// refused; both ends of a deque and a queue across block boundaries.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/command_dispatcher.h"
#include "engine/database.h"
#include "tests/engine/answer_text.h"

namespace orin::db::nosql::nosql_db {
namespace {

using strings = std::vector<std::string>;
using testing::column_texts;

// Six elements in ascending order, as typed and as a get answers them.
struct family {
    // Appears in the test names, through the instantiation lambda and PrintTo.
    const char* name;
    const char* type;
    // Element i must be the same value in typed and in shown, and the six must ascend, because the
    // heap and order steps rely on $0 being the smallest. For example, integer $3 is typed "0x10"
    // and answered as "16".
    std::array<const char*, 6> typed;
    std::array<const char*, 6> shown;
};

// The first string element carries quotes because it contains a space; it is answered without
// them.
const family families[] = {
    {"integer", "i32", {"-2147483648", "-5", "0", "0x10", "100", "2147483647"},
     {"-2147483648", "-5", "0", "16", "100", "2147483647"}},
    {"string", "string", {"\"A b\"", "a", "ab", "b", "c1", "zz"}, {"A b", "a", "ab", "b", "c1", "zz"}},
    {"datetime", "datetime",
     {"1999-12-31T23:59:59", "2020-10-16T00:00:00", "2020-10-16T17:34:36", "2020-10-16T17:34:36.25",
      "2020-10-17T00:00:00", "9999-12-31T23:59:59"},
     {"1999-12-31 23:59:59", "2020-10-16 00:00:00", "2020-10-16 17:34:36", "2020-10-16 17:34:36.250000000",
      "2020-10-17 00:00:00", "9999-12-31 23:59:59"}},
};

// gtest prints a failing parameter through this function, so a failure shows only the family name.
void PrintTo(const family& f, std::ostream* os) { *os << f.name; }

// One command and what it must answer: ok is the dispatcher's answer;
// column holds the rows of the one answer column, or nullopt for none.
struct step {
    std::string command;
    bool ok;
    // An engaged empty vector means a column with no rows, which is not the same as nullopt,
    // meaning no column at all.
    std::optional<strings> column;
};

// Accepted, and answers one column with exactly these rows, which may be none.
step col(std::string command, strings rows) { return {std::move(command), true, std::move(rows)}; }
// Accepted, with no column; this is what a get answers when nothing is found, for example a
// position past the end.
step done(std::string command) { return {std::move(command), true, std::nullopt}; }
step refused(std::string command) { return {std::move(command), false, std::nullopt}; }

class SequenceCommands : public ::testing::TestWithParam<family> {
protected:
    // The answer is destroyed first, so answer.count reflects only this command.
    bool run(std::string_view command) {
        answer.destroy();
        return command_dispatcher(db, command.data(), command.size(), answer);
    }

    // $0..$5 stand for the family's elements: typed in commands, shown in rows.
    static std::string expand(std::string text, const std::array<const char*, 6>& values) {
        // After each replacement the search resumes past the inserted text, so a '$' inside an
        // element is not expanded again. For example, "ins 0 nth 2 $1" in the integer family
        // becomes "ins 0 nth 2 -5".
        for (std::size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at)) {
            // The digit after '$' picks the element index, 0 to 5.
            const std::string value = values[static_cast<std::size_t>(text[at + 1] - '0')];
            text.replace(at, 2, value);
            at += value.size();
        }
        return text;
    }

    // Each test gets a fresh fixture database, so the one container created here is the one that
    // every step addresses as 0.
    void play(const std::string& create, const std::vector<step>& steps) {
        const family& f = GetParam();
        ASSERT_TRUE(run(create + " " + f.type));
        for (const step& s : steps) {
            const std::string command = expand(s.command, f.typed);
            SCOPED_TRACE(command);
            // ASSERT, not EXPECT, because every later step depends on the state this step left
            // behind.
            ASSERT_EQ(run(command), s.ok);
            if (!s.column) {
                EXPECT_EQ(answer.count, 0u);
                continue;
            }
            ASSERT_EQ(answer.count, 1u);
            strings want;
            for (const std::string& row : *s.column) want.push_back(expand(row, f.shown));
            EXPECT_EQ(column_texts(answer), want);
        }
    }

    database db;
    result_set answer;
};

// Vector insert positions count from 1 up to count+1: with four elements, nth 6 and nth 0 are
// refused. range clamps at the end (2 9 gives three rows), and a reversed range gives no column.
// idx_of $2 answers 2 although nth 2 answers $1. set range 2 3 $4 turns $5 $1 $2 $3 into $5 $4 $4
// $3, and del last_k 9 on one element empties the vector.
TEST_P(SequenceCommands, Vector) {
    play("create vector", {
        col("get 0 all", {}),           done("get 0 first"),           done("get 0 range 1 1"),
        col("get 0 first_k 1", {}),     col("get 0 count", {"0"}),     refused("del 0 first"),
        done("set 0 all $1"),           refused("set 0 first $1"),
        done("ins 0 last $2"),          done("ins 0 first $0"),        done("ins 0 nth 2 $1"),
        done("ins 0 nth 4 $3"),         refused("ins 0 nth 6 $4"),     refused("ins 0 nth 0 $4"),
        col("get 0 all", {"$0", "$1", "$2", "$3"}),
        col("get 0 nth 2", {"$1"}),     done("get 0 nth 5"),           col("get 0 first", {"$0"}),
        col("get 0 last", {"$3"}),      col("get 0 range 2 9", {"$1", "$2", "$3"}),
        done("get 0 range 3 2"),        col("get 0 first_k 2", {"$0", "$1"}),
        col("get 0 last_k 3", {"$1", "$2", "$3"}),                    col("get 0 idx_of $2", {"2"}),
        done("get 0 idx_of $5"),        col("get 0 count", {"4"}),     done("get 0 min"),
        done("set 0 nth 1 $5"),         refused("set 0 nth 5 $5"),     done("set 0 range 2 3 $4"),
        col("get 0 all", {"$5", "$4", "$4", "$3"}),
        done("set 0 first_k 1 $0"),     done("set 0 last_k 1 $1"),
        col("get 0 all", {"$0", "$4", "$4", "$1"}),
        done("set 0 first $2"),         done("set 0 last $3"),
        col("get 0 all", {"$2", "$4", "$4", "$3"}),
        done("set 0 all $5"),           col("get 0 all", {"$5", "$5", "$5", "$5"}),
        done("ins 0 nth 2 $0"),         done("ins 0 last $1"),         done("del 0 nth 1"),
        col("get 0 all", {"$0", "$5", "$5", "$5", "$1"}),
        done("del 0 range 2 3"),        col("get 0 all", {"$0", "$5", "$1"}),
        done("del 0 first"),            done("del 0 last"),            col("get 0 all", {"$5"}),
        done("ins 0 last $2"),          done("ins 0 last $3"),         done("del 0 first_k 2"),
        col("get 0 all", {"$3"}),       done("del 0 last_k 9"),        col("get 0 all", {}),
        done("ins 0 first $4"),         done("del 0 all"),             col("get 0 count", {"0"}),
    });
}

// A stack serves only its last end. On an empty stack, del last and set last are refused while set
// all and del all are accepted. get first and get nth answer no column, and ins first and del
// first are refused.
TEST_P(SequenceCommands, Stack) {
    play("create stack", {
        done("get 0 last"),             refused("del 0 last"),         refused("set 0 last $1"),
        done("set 0 all $1"),           done("del 0 all"),
        done("ins 0 last $0"),          done("ins 0 last $1"),         done("ins 0 last $2"),
        col("get 0 all", {"$0", "$1", "$2"}),                         col("get 0 last", {"$2"}),
        done("del 0 last"),             col("get 0 last", {"$1"}),     col("get 0 count", {"2"}),
        done("set 0 last $5"),          col("get 0 all", {"$0", "$5"}),
        done("set 0 all $3"),           col("get 0 all", {"$3", "$3"}),
        done("get 0 first"),            done("get 0 nth 1"),           refused("ins 0 first $1"),
        refused("del 0 first"),         done("del 0 all"),             col("get 0 all", {}),
    });
}

// ins takes no position word, and all answers the heap's array order. Inserting $3 $1 $4 $0 gives
// $0 $1 $4 $3 after sift-ups. set min acts as remove-min then insert: from $1 $3 $4 it leaves $3
// $4 $5, and from $3 $4 $5 with $0 it leaves $0 $5 $4. NaN handling and max, first and eq are not
// served.
TEST_P(SequenceCommands, Heap) {
    play("create heap", {
        done("get 0 min"),              refused("del 0 min"),          refused("set 0 min $1"),
        col("get 0 all", {}),
        done("ins 0 $3"),               done("ins 0 $1"),              done("ins 0 $4"),
        done("ins 0 $0"),               col("get 0 all", {"$0", "$1", "$4", "$3"}),
        col("get 0 min", {"$0"}),       col("get 0 count", {"4"}),
        done("del 0 min"),              col("get 0 all", {"$1", "$3", "$4"}),
        done("set 0 min $5"),           col("get 0 all", {"$3", "$4", "$5"}),
        done("set 0 min $0"),           col("get 0 all", {"$0", "$5", "$4"}),
        done("get 0 max"),              done("get 0 first"),           done("get 0 eq $0"),
        refused("ins 0 last $1"),       refused("del 0 first"),
        done("del 0 all"),              col("get 0 all", {}),          done("get 0 min"),
    });
}

// Unlike the vector, ins nth here counts slots from 0: nth 2 puts $2 before the third element, and
// nth 4 with four elements appends. get and set nth count from 1 (get nth 0 answers nothing).
// Positions near 2^64 are refused like nth 6. On an empty deque, del first and del last are
// accepted, while set all and ins nth 1 are refused. del nth and del range are refused.
TEST_P(SequenceCommands, Deque) {
    play("create deque", {
        col("get 0 all", {}),           done("get 0 first"),           done("get 0 idx_of $0"),
        col("get 0 first_k 5", {}),     done("del 0 first"),           done("del 0 last"),
        refused("set 0 all $0"),        refused("ins 0 nth 1 $0"),
        done("ins 0 first $1"),         done("ins 0 first $0"),        done("ins 0 last $3"),
        done("ins 0 nth 2 $2"),         done("ins 0 nth 4 $4"),        refused("ins 0 nth 6 $5"),
        refused("ins 0 nth 18446744073709551614 $5"),                 refused("ins 0 nth 18446744073709551615 $5"),
        col("get 0 all", {"$0", "$1", "$2", "$3", "$4"}),
        col("get 0 nth 1", {"$0"}),     done("get 0 nth 0"),           col("get 0 idx_of $3", {"3"}),
        col("get 0 first", {"$0"}),     col("get 0 last", {"$4"}),     col("get 0 range 2 3", {"$1", "$2"}),
        col("get 0 range 4 10", {"$3", "$4"}),                        done("get 0 range 6 7"),
        col("get 0 first_k 2", {"$0", "$1"}),                         col("get 0 last_k 2", {"$3", "$4"}),
        col("get 0 count", {"5"}),
        done("set 0 nth 5 $5"),         refused("set 0 nth 6 $5"),     done("set 0 range 1 2 $4"),
        col("get 0 all", {"$4", "$4", "$2", "$3", "$5"}),
        done("set 0 first_k 1 $0"),     done("set 0 last_k 2 $1"),
        col("get 0 all", {"$0", "$4", "$2", "$1", "$1"}),
        done("set 0 first $3"),         done("set 0 last $2"),
        col("get 0 all", {"$3", "$4", "$2", "$1", "$2"}),
        refused("del 0 nth 1"),         refused("del 0 range 1 2"),
        done("del 0 first"),            done("del 0 last"),            col("get 0 all", {"$4", "$2", "$1"}),
        done("del 0 first_k 1"),        done("del 0 last_k 1"),        col("get 0 all", {"$2"}),
        done("set 0 all $5"),           col("get 0 all", {"$5"}),      done("del 0 last_k 9"),
        col("get 0 all", {}),           done("ins 0 nth 0 $1"),        done("del 0 all"),
        col("get 0 count", {"0"}),
    });
}

// A queue takes in only at the back and gives out only at the front. set first and set last are
// refused when empty but work once elements exist. idx_of counts from 0: $0 is second and answers
// 1.
TEST_P(SequenceCommands, Queue) {
    play("create queue", {
        refused("del 0 first"),         done("get 0 first"),           done("get 0 last"),
        refused("set 0 first $0"),      refused("set 0 last $0"),      done("set 0 all $0"),
        col("get 0 all", {}),           done("get 0 idx_of $0"),
        done("ins 0 last $2"),          done("ins 0 last $0"),         done("ins 0 last $4"),
        col("get 0 all", {"$2", "$0", "$4"}),                         col("get 0 first", {"$2"}),
        col("get 0 last", {"$4"}),      col("get 0 idx_of $0", {"1"}), col("get 0 count", {"3"}),
        done("del 0 first"),            col("get 0 all", {"$0", "$4"}),
        done("set 0 first $1"),         done("set 0 last $5"),         col("get 0 all", {"$1", "$5"}),
        done("set 0 all $3"),           col("get 0 all", {"$3", "$3"}),
        refused("ins 0 first $0"),      refused("del 0 last"),         done("get 0 nth 1"),
        refused("ins 0 nth 1 $0"),      done("del 0 all"),             col("get 0 count", {"0"}),
    });
}

// Test names take the family name, for example Families/SequenceCommands.Vector/integer.
INSTANTIATE_TEST_SUITE_P(Families, SequenceCommands, ::testing::ValuesIn(families),
                         [](const ::testing::TestParamInfo<family>& info) { return std::string(info.param.name); });

// Over-long strings and NaN heap keys are refused by command; NaN elements
// of the other kinds are stored as given.
TEST(SequenceLimits, OverLongStringsAndNaN) {
    // Containers get numbers in creation order: the string vector is 0, the double heap 1 and the
    // float deque 2.
    database db;
    result_set answer;
    auto run = [&](const std::string& command) {
        answer.destroy();
        return command_dispatcher(db, command.data(), command.size(), answer);
    };
    ASSERT_TRUE(run("create vector string"));
    ASSERT_TRUE(run("create heap double"));
    ASSERT_TRUE(run("create deque float"));
    // 65535 characters are accepted; one more is refused by both ins and set.
    const std::string longest(65535, 'x');
    EXPECT_TRUE(run("ins 0 last " + longest));
    EXPECT_FALSE(run("ins 0 last " + longest + "x"));
    EXPECT_FALSE(run("set 0 all " + longest + "x"));
    EXPECT_FALSE(run("ins 1 nan"));
    EXPECT_TRUE(run("ins 1 2.5"));
    // The refused set leaves the heap as it was, still holding only 2.5.
    EXPECT_FALSE(run("set 1 min nan"));
    EXPECT_TRUE(run("get 1 all"));
    EXPECT_EQ(column_texts(answer), (strings{"2.5"}));
    EXPECT_TRUE(run("ins 2 last nan"));
    EXPECT_TRUE(run("get 2 all"));
    EXPECT_EQ(column_texts(answer), (strings{"nan"}));
    // The stored NaN is found by no idx_of search, so the answer has no column.
    EXPECT_TRUE(run("get 2 idx_of nan"));
    EXPECT_EQ(answer.count, 0u);
}

// Both ends of a deque and the two ends of a queue, far across the 1024-
// element blocks of the deque: what goes in comes out in order.
TEST(SequenceEnds, DequeAndQueueAcrossBlockBoundaries) {
    database db;
    result_set answer;
    auto run = [&](const std::string& command) {
        answer.destroy();
        return command_dispatcher(db, command.data(), command.size(), answer);
    };
    auto single = [&](const std::string& command) {
        EXPECT_TRUE(run(command)) << command;
        const strings rows = column_texts(answer);
        return rows.size() == 1 ? rows[0] : std::string("?");
    };
    ASSERT_TRUE(run("create deque i64 d"));
    ASSERT_TRUE(run("create queue u32 q"));
    // The deque ends up holding -2500..-1 followed by 1..2500; the queue holds 1..2500.
    for (int i = 1; i <= 2500; ++i) {
        ASSERT_TRUE(run("ins \"d\" last " + std::to_string(i)));
        ASSERT_TRUE(run("ins \"d\" first " + std::to_string(-i)));
        ASSERT_TRUE(run("ins \"q\" last " + std::to_string(i)));
    }
    EXPECT_EQ(single("get \"d\" count"), "5000");
    // Position p ≤ 2500 holds p−2501 (1024 → −1477); p > 2500 holds p−2500 (3524 → 1024). The
    // pairs 1024/1025 and 3524/3525 sit on either side of a block edge.
    const std::pair<int, const char*> positions[] = {{1, "-2500"},    {1024, "-1477"}, {1025, "-1476"},
                                                     {2500, "-1"},    {2501, "1"},     {3524, "1024"},
                                                     {3525, "1025"},  {5000, "2500"}};
    for (const auto& [pos, want] : positions) EXPECT_EQ(single("get \"d\" nth " + std::to_string(pos)), want);
    EXPECT_TRUE(run("get \"d\" range 1024 1026"));
    EXPECT_EQ(column_texts(answer), (strings{"-1477", "-1476", "-1475"}));
    // The 3000 removed are all 2500 negatives plus 1..500, leaving 501..2500.
    EXPECT_TRUE(run("del \"d\" first_k 3000"));  // past the front side into the back
    EXPECT_EQ(single("get \"d\" first"), "501");
    // Removing 1501..2500 leaves 501..1500, which is 1000 elements.
    EXPECT_TRUE(run("del \"d\" last_k 1000"));
    EXPECT_EQ(single("get \"d\" last"), "1500");
    EXPECT_EQ(single("get \"d\" count"), "1000");
    // 2000 removals leave 2001..2500, and idx_of counts from 0, so 2500 answers 499.
    for (int i = 1; i <= 2000; ++i) ASSERT_TRUE(run("del \"q\" first"));
    EXPECT_EQ(single("get \"q\" first"), "2001");
    EXPECT_EQ(single("get \"q\" last"), "2500");
    EXPECT_EQ(single("get \"q\" idx_of 2500"), "499");
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
