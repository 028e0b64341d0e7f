#include "engine/init_script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "temp_dir.h"

namespace orin::db::nosql::nosql_db {
namespace {

using testing::scoped_temp_dir;
using testing::write_file;

// Runs the script of the current directory and answers what it printed.
std::string run_script(database& db) {
    ::testing::internal::CaptureStdout();
    run_init_script(db);
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}

TEST(InitScript, AMissingFileRunsNothing) {
    scoped_temp_dir dir;
    database db;
    EXPECT_EQ(run_script(db), "unable to open file init.qdr\nload init.qdr failed\n");
    EXPECT_EQ(db.container_count(), 0u);
}

TEST(InitScript, RunsEveryLineInOrder) {
    scoped_temp_dir dir;
    write_file("init.qdr", "create map i32 string a\n\ncreate set u16\ncreate trie");  // no final newline
    database db;
    EXPECT_EQ(run_script(db), "");
    EXPECT_EQ(db.container_count(), 3u);
    ASSERT_NE(db.find_name("a", 1), nullptr);
    ASSERT_NE(db.container_at(2), nullptr);
    EXPECT_EQ(db.container_at(2)->kind(), "trie");
}

TEST(InitScript, StopsAtTheFirstFailingLineCountingNonEmptyLinesFromZero) {
    struct script_case {
        std::string script;
        std::string message;
        std::uint64_t containers;  // left by the lines before the failure
    };
    const script_case cases[] = {
        {"create set i32\nbogus\ncreate set i32\n", "exec failed with:\"bogus\" at line 1\n", 1},
        {"create set i32\n\n\nget 7 all\ncreate set i32\n", "exec failed with:\"get 7 all\" at line 1\n", 1},
        {"zap first\ncreate set i32\n", "exec failed with:\"zap first\" at line 0\n", 0},
        // A carriage return stays part of its command: a trailing type name
        // still reads, a trailing kind word does not. The message shows it
        // as an escape, as it does every control byte of a line.
        {"create set i32\r\ncreate trie\r\ncreate set i32\r\n", "exec failed with:\"create trie\\x0d\" at line 1\n", 1},
        {"create set i32\nzap \x1b[2J\x07\n", "exec failed with:\"zap \\x1b[2J\\x07\" at line 1\n", 1},
    };
    for (const script_case& c : cases) {
        SCOPED_TRACE(c.script);
        scoped_temp_dir dir;
        write_file("init.qdr", c.script);
        database db;
        EXPECT_EQ(run_script(db), c.message);
        EXPECT_EQ(db.container_count(), c.containers);
    }
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
