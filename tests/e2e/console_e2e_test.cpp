// vyr_local as its users drive it: lines through a pipe, the whole output
// compared byte for byte (the microsecond counts of the timing lines are
// masked as "#").
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/e2e/console_session.h"

namespace {

// Adjacent string literals join the build's macros into the one banner every run prints first.
const std::string banner = "vyr_nosql_local_mem version: " VYR_VERSION_TEXT " by " VYR_AUTHOR ", mail: " VYR_MAIL
                           ". code: tarn.\n";
// Each test's folder starts empty, so with no write_script these two lines follow the banner.
const std::string no_script = "unable to open file init.qdr\nload init.qdr failed\n";
// No line end follows the prompt, and piped input is not echoed, so each answer starts right after
// the prompt.
const std::string prompt = "vyr_qel_local:>";

using vyr_test::masked_timing;

class ConsoleSession : public vyr_test::console_session {
protected:
    ConsoleSession() : console_session(VYR_LOCAL_PATH, "init.qdr") {}
};

TEST_F(ConsoleSession, CreatesListsErasesAndAnswersTheConsoleWords) {
    // Unnamed create gets vkey 0 and "m2" gets 1. Erasing 0 leaves only m2. "ex" fails, "help me"
    // and "clsx" still give help and the clear codes, and the kvs after "exit now" never runs.
    const vyr_test::process_result ended = run(
        "c map i32 string\n"
        "kvs\n"
        "c map u64 double \"m2\"\n"
        "kvs\n"
        "erase 0\n"
        "kvs\n"
        "\n"
        "ex\n"
        "help me\n"
        "version\n"
        "clsx\n"
        "get 1 all\n"
        "exit now\n"
        "kvs\n");
    EXPECT_EQ(ended.exit_code, 0);
    const std::string kvs_header = "|-skey-|-vkey-|-vkey(hex)-|-count-|-ctype-|-ktype-|-vtype--| \n";
    // The timings are masked so the whole output can be compared byte for byte.
    EXPECT_EQ(masked_timing(ended.output),
              banner + no_script +
              prompt + "\n|-vkey-|-vkey(hex)-| \n| 0    | 0x0       |\nexecute time: # us\n" +
              prompt + "\n" + kvs_header +
              "|      | 0    | 0x0       | 0     | map   | i32   | string |\nexecute time: # us\n" +
              prompt + "\n|-vkey-|-vkey(hex)-| \n| 1    | 0x1       |\nexecute time: # us\n" +
              prompt + "\n" + kvs_header +
              "|      | 0    | 0x0       | 0     | map   | i32   | string |\n"
              "| m2   | 1    | 0x1       | 0     | map   | u64   | double |\nexecute time: # us\n" +
              prompt + "\n|-erase vkey-| \n| 0          |\nexecute time: # us\n" +
              prompt + "\n" + kvs_header +
              "| m2   | 1    | 0x1       | 0     | map   | u64   | double |\nexecute time: # us\n" +
              prompt +  // the empty line runs nothing
              prompt + "execute failed! and time: # us\n" +
              prompt +
              "    help      show this help infomation.\n"
              "    exit      exit this application.\n"
              "    version   show version.\n"
              "    cls       clear screen.\n"
              "              all other string will as be a command to execute.\n" +
              prompt + "version: " VYR_VERSION_TEXT ", author: " VYR_AUTHOR ", mail: " VYR_MAIL ", code: tarn.\n" +
              prompt + "\033[2J\033[H" +
              prompt + "\n|--| \nexecute time: # us\n" +  // all of the empty map: one unnamed column, no rows
              prompt + "exit!\n");
}

// At end of input the console prints "exit!" and ends with 0, as the exit word does.
TEST_F(ConsoleSession, EndOfInputEndsLikeExit) {
    const vyr_test::process_result ended = run("kvs");  // a last line without a line end still runs
    EXPECT_EQ(ended.exit_code, 0);
    EXPECT_EQ(masked_timing(ended.output), banner + no_script + prompt + "execute time: # us\n" + prompt + "exit!\n");
}

TEST_F(ConsoleSession, EmptyInput) {
    const vyr_test::process_result ended = run("");
    EXPECT_EQ(ended.exit_code, 0);
    // No command runs, so there is no timing line to mask.
    EXPECT_EQ(ended.output, banner + no_script + prompt + "exit!\n");
}

TEST_F(ConsoleSession, StartUpScriptRunsUntilItsFirstFailure) {
    // The blank line is skipped, "bogus" stops the script, and the map "never" is never made.
    // Script commands print no tables, only the failure line shown.
    write_script("c map i32 string \"a\"\n\nbogus\nc map i32 string \"never\"\n");
    const vyr_test::process_result ended = run("kvs\n");
    EXPECT_EQ(ended.exit_code, 0);
    EXPECT_EQ(masked_timing(ended.output),
              banner + "exec failed with:\"bogus\" at line 1\n" + prompt +
              "\n|-skey-|-vkey-|-vkey(hex)-|-count-|-ctype-|-ktype-|-vtype--| \n"
              "| a    | 0    | 0x0       | 0     | map   | i32   | string |\nexecute time: # us\n" +
              prompt + "exit!\n");
}

TEST_F(ConsoleSession, OverlongLineIsRefusedWholeAndTheConsoleGoesOn) {
    // 1,048,576 bytes are refused whole, while "longest" is 1 + 1,048,574 = 1,048,575 bytes and is
    // passed on, where it fails as a command.
    const std::string overlong(1'048'576, 'k');  // one byte past the longest line
    const std::string longest = "c" + std::string(1'048'574, 'x');
    const vyr_test::process_result ended = run(overlong + "\n" + longest + "\nexit\n");
    EXPECT_EQ(ended.exit_code, 0);
    EXPECT_EQ(masked_timing(ended.output), banner + no_script + prompt + "line longer than 1048575 bytes: not executed\n" +
                                        prompt + "execute failed! and time: # us\n" + prompt + "exit!\n");
}

TEST_F(ConsoleSession, GbInputReachesTheEngineAsUtf8) {
    // A private GB18030 locale; machines without the locale sources skip.
    const std::vector<std::string> gb18030 = vyr_test::gb18030_environment(folder_);
    if (gb18030.empty()) GTEST_SKIP() << "localedef cannot build a GB18030 locale here";
    // The four quoted bytes come back in the kvs table as the six UTF-8 bytes in the expected
    // output.
    const vyr_test::process_result ended = run("c map i32 string \"\xD6\xD0\xCE\xC4\"\n\x80kvs\nk\xFF\nkvs\n", gb18030);
    EXPECT_EQ(ended.exit_code, 0);
    EXPECT_EQ(masked_timing(ended.output),
              banner + no_script + prompt + "\n|-vkey-|-vkey(hex)-| \n| 0    | 0x0       |\nexecute time: # us\n" +
              prompt +                                       // undecodable first byte: nothing runs
              prompt + "execute failed! and time: # us\n" +  // decodable start: the empty command fails
              prompt + "\n|-skey-|-vkey-|-vkey(hex)-|-count-|-ctype-|-ktype-|-vtype--| \n"
              "| \xE4\xB8\xAD\xE6\x96\x87 | 0    | 0x0       | 0     | map   | i32   | string |\nexecute time: # us\n" +
              prompt + "exit!\n");
}

}  // namespace

namespace {

TEST_F(ConsoleSession, InterruptAtThePromptEndsWithCodeZero) {
    // The signal is sent only once the prompt appears, so it reaches the console while it waits
    // for a line.
    const vyr_test::process_result ended = vyr_test::signal_when_ready(VYR_LOCAL_PATH, folder_, prompt, SIGINT);
    EXPECT_EQ(ended.exit_code, 0);
    EXPECT_EQ(ended.output, banner + no_script + prompt + "ctrl-c exit!\n");
}

TEST_F(ConsoleSession, TerminationIsAbnormal) {
    const vyr_test::process_result ended = vyr_test::signal_when_ready(VYR_LOCAL_PATH, folder_, prompt, SIGTERM);
    // SIGTERM ends the console with 255 and names signal 15, unlike Ctrl-C's code 0.
    EXPECT_EQ(ended.exit_code, 255);
    EXPECT_EQ(ended.output, banner + no_script + prompt + "catch signal: 15, abnormal.\nexit!\n");
}

}  // namespace
