// The vector, stack, heap, deque and queue kinds at the database level:
// backup, clear, restore gives back every container with its name, types
// and elements in order, and a second backup writes the same bytes; a
// damaged body fails the restore.
#include <gtest/gtest.h>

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
using testing::read_file;
using testing::scoped_temp_dir;
using testing::write_file;

class SequenceDatabase : public ::testing::Test {
protected:
    bool run(std::string_view command) {
        answer.destroy();
        return command_dispatcher(db, command.data(), command.size(), answer);
    }

    // Uses EXPECT, so a refused get still returns whatever the answer holds and the comparison
    // reports the mismatch.
    strings all_of(const std::string& name) {
        EXPECT_TRUE(run("get \"" + name + "\" all"));
        return column_texts(answer);
    }

    scoped_temp_dir dir;
    database db;
    result_set answer;
};

// create ends in the container's name; all is what get all must answer after commands have run.
struct filled {
    const char* create;
    std::vector<const char*> commands;
    strings all;
};

// The heap's all is array order: 5, −3, 8, 1 sift up to −3 1 8 5. The deque's nth 1 slots the
// middle date at index 1. The queue's first time is removed before the backup.
const filled containers[] = {
    {"create vector string v", {"ins \"v\" last b", "ins \"v\" last \"\"", "ins \"v\" first \"a z\""},
     {"a z", "b", ""}},
    {"create stack datetime s", {"ins \"s\" last 2020-10-16T17:34:36.5", "ins \"s\" last 1999-01-02T03:04:05"},
     {"2020-10-16 17:34:36.500000000", "1999-01-02 03:04:05"}},
    {"create heap i16 h", {"ins \"h\" 5", "ins \"h\" -3", "ins \"h\" 8", "ins \"h\" 1"}, {"-3", "1", "8", "5"}},
    {"create deque date d", {"ins \"d\" last 2021-01-01", "ins \"d\" first 2020-02-29", "ins \"d\" nth 1 2020-12-31"},
     {"2020-02-29", "2020-12-31", "2021-01-01"}},
    {"create queue time q", {"ins \"q\" last 23:59:59", "ins \"q\" last 00:00:00.000000001", "del \"q\" first",
                             "ins \"q\" last 12:00:00"},
     {"00:00:00.000000001", "12:00:00"}},
    {"create deque u08 empty", {}, {}},
};

// Restore must keep heap array order and queue order, not just the set of elements, and a backup
// of the restored state must match the first file byte for byte.
TEST_F(SequenceDatabase, BackupClearRestoreKeepsEveryKind) {
    for (const filled& c : containers) {
        ASSERT_TRUE(run(c.create)) << c.create;
        for (const char* command : c.commands) ASSERT_TRUE(run(command)) << command;
    }
    ASSERT_TRUE(run("backup seq.db"));
    const std::string file = read_file("seq.db");
    ASSERT_TRUE(run("clear"));
    EXPECT_EQ(db.container_count(), 0u);
    ASSERT_TRUE(run("restore seq.db"));
    EXPECT_EQ(db.container_count(), std::size(containers));
    for (const filled& c : containers) {
        const std::string create = c.create;
        // The name is the last word of the create command.
        const std::string name = create.substr(create.rfind(' ') + 1);
        SCOPED_TRACE(name);
        EXPECT_EQ(all_of(name), c.all);
    }
    EXPECT_TRUE(run("get \"h\" min"));
    EXPECT_EQ(column_texts(answer), (strings{"-3"}));
    EXPECT_TRUE(run("del \"q\" first"));  // the oldest at the backup leaves first
    EXPECT_EQ(all_of("q"), (strings{"12:00:00"}));
    EXPECT_FALSE(run("ins \"q\" first 00:00:00.000000001"));  // a queue has no front entry
    ASSERT_TRUE(run("clear"));
    ASSERT_TRUE(run("restore seq.db"));
    ASSERT_TRUE(run("backup again.db"));
    EXPECT_EQ(read_file("again.db"), file);
}

TEST_F(SequenceDatabase, ACutBodyFailsTheRestore) {
    ASSERT_TRUE(run("create vector i64 v"));
    ASSERT_TRUE(run("ins \"v\" last 7"));
    ASSERT_TRUE(run("backup good.db"));
    const std::string file = read_file("good.db");
    // Dropping the final byte cuts the element short.
    write_file("cut.db", std::string_view(file).substr(0, file.size() - 1));
    EXPECT_FALSE(run("restore cut.db"));
    std::string hostile = file;
    // A count of this size claims far more elements than the bytes left in the file.
    hostile[hostile.size() - 9] = '\x7f';  // the top byte of the element count
    write_file("hostile.db", hostile);
    EXPECT_FALSE(run("restore hostile.db"));
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
