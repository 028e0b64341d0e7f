// The read path of a one-row answer allocates nothing through the
// dispatcher once the thread has answered a list of that element type
// before (its kept answer list then has room): the tokens view the command,
// a quoted name without escapes included; the list the container fills is
// the thread's kept one; the answer's column and cell lie inside the
// caller's result set. (An answer of a string needs its text's copy.) Every allocation is made to fail while each command
// runs, and the command must still answer in full.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/result_set.h"
#include "engine/command_dispatcher.h"
#include "engine/database.h"
#include "tests/engine/answer_text.h"
#include "tests/support/failing_allocator.h"

namespace orin::db::nosql::nosql_db {
namespace {

using strings = std::vector<std::string>;
using testing::column_texts;

struct read_case {
    std::string_view command;
    strings rows;  // the answer column's cells as texts; empty: no column
};

const read_case read_cases[] = {
    {"get \"o\" eq 20", {"20"}},
    {"get \"o\" value 20", {"-2"}},
    {"get 0 eq -30", {"-30"}},
    {"get \"o\" eq 21", {}},  // absent: true, no column
    {"get \"o\" count", {"3"}},
    {"get \"o\" max", {"20"}},
    {"get \"o\" min", {"-30"}},
};

TEST(ReadPathAllocation, OneRowAnswersAllocateNothing) {
    database db;
    for (const std::string_view command : {"create map i64 i64 \"o\"", "ins \"o\" 20 -2", "ins \"o\" -30 3",
                                           "ins \"o\" 5 0"}) {
        result_set answer;
        ASSERT_TRUE(command_dispatcher(db, command.data(), command.size(), answer)) << command;
    }
    for (const read_case& c : read_cases) {
        SCOPED_TRACE(std::string(c.command));
        result_set warm_up;  // gives the thread's kept lists their room
        ASSERT_TRUE(command_dispatcher(db, c.command.data(), c.command.size(), warm_up));

        result_set answer;
        vyr_test::fail_allocations_from(1);
        const bool done = command_dispatcher(db, c.command.data(), c.command.size(), answer);
        const bool allocated = vyr_test::stop_failing_allocations();
        EXPECT_FALSE(allocated);
        EXPECT_TRUE(done);
        EXPECT_EQ(column_texts(answer), c.rows);
    }
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
