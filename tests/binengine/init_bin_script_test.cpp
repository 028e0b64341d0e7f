/*
 * Checks run_init_bin_script, which runs the hex command lines of init.qdr.bin in the current
 * directory against a bin_database and prints only when something goes wrong. Each case writes the
 * script into a fresh temporary directory and captures stdout around the run. It then checks the
 * printed text and the number of containers left by the lines that ran.
 */
#include "binengine/init_bin_script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/binengine/bin_test_util.h"
#include "tests/engine/temp_dir.h"

namespace binengine_test {
namespace {

using orin::db::nosql::nosql_db::testing::scoped_temp_dir;
using orin::db::nosql::nosql_db::testing::write_file;

// Runs the script of the current directory and answers what it printed.
std::string run_script(bin_database& db) {
    ::testing::internal::CaptureStdout();
    orin::db::nosql::run_init_bin_script(db);
    // GetCapturedStdout reads the redirected stream, so output still held in the C stdio buffer
    // must be flushed first or it would be missing.
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}

// The bytes are code 09 (crt), contype 01, p1type 04, p2type 00 and an eight-byte maxcount of 0.
const std::string create_vector = "090104000000000000000000";  // vector of i32

TEST(InitBinScript, AMissingFileRunsNothing) {
    scoped_temp_dir dir;
    bin_database db;
    EXPECT_EQ(run_script(db), "unable to open file init.qdr.bin\nload init.qdr.bin failed\n");
    EXPECT_EQ(db.container_count(), 0u);
}

TEST(InitBinScript, RunsLinesUntilTheFirstFailure) {
    struct script_case {
        const char* name;
        std::string script;
        std::string message;
        std::uint64_t containers;  // left by the lines that ran
    };
    // Line numbers count from 0 over non-empty lines only. A trailing carriage return is dropped,
    // but a line holding only one fails and prints as \x0d. The first failure stops the script, so
    // a later create never runs.
    const script_case cases[] = {
        {"empty file", "", "", 0},
        {"one command without a line end", create_vector, "", 1},
        {"empty lines skipped, a carriage return ignored", "\n\n" + create_vector + "\r\n\n" + create_vector + "\n", "",
         2},
        {"a line of a carriage return alone fails", create_vector + "\r\n\r\n", "exec failed with:\"\\x0d\" at line 1\n",
         1},
        {"the second line fails", create_vector + "\nzz\n" + create_vector + "\n", "exec failed with:\"zz\" at line 1\n",
         1},
        {"empty lines do not count", "\n\n0a\n" + create_vector, "exec failed with:\"0a\" at line 0\n", 0},
        {"a handler's refusal stops the script", create_vector + "\n050900000000000000\n" + create_vector,
         "exec failed with:\"050900000000000000\" at line 1\n", 1},
    };
    for (const script_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own directory and database, so no script or container carries over.
        scoped_temp_dir dir;
        write_file("init.qdr.bin", c.script);
        bin_database db;
        EXPECT_EQ(run_script(db), c.message);
        EXPECT_EQ(db.container_count(), c.containers);
    }
}

}  // namespace
}  // namespace binengine_test
