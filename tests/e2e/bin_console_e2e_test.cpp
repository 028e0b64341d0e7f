// vyr_bin_local as its users drive it: lines through a pipe, the whole
// output compared byte for byte (the microsecond counts of the timing lines
// are masked as "#").
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/e2e/console_session.h"

namespace {

// Start-up banner; the version, author and mail come from build macros.
const std::string banner =
    "vyr_local_mem version: " VYR_VERSION_TEXT " by " VYR_AUTHOR ", mail: " VYR_MAIL ". code: tarn.\n";
// Printed when init.qdr.bin is missing from the working folder, as it is in most tests here.
const std::string no_script = "unable to open file init.qdr.bin\nload init.qdr.bin failed\n";
const std::string prompt = "vyr_qel_local:>";
// masked_timing replaces the microsecond count with "#", so timing lines compare exactly.
const std::string done = "execute time: # us\n";
const std::string failed = "execute failed! and time: # us\n";

using vyr_test::masked_timing;

// Runs the local console in a folder where the start-up script is named init.qdr.bin. write_script
// creates that file, and run feeds the input through a pipe.
class BinConsoleSession : public vyr_test::console_session {
protected:
    BinConsoleSession() : console_session(VYR_BIN_LOCAL_PATH, "init.qdr.bin") {}
};

TEST_F(BinConsoleSession, WordAndHexCommandsWithTheirTablesAndRecords) {
    const vyr_test::process_result ended = run(
        "create map i32 string\n"
        "ins 0 7 seven\n"
        "get 0 value 7\n"
        "000000000000000000000000\n"
        "02 00\n"
        "get 9 eq 1\n"
        "get 0 nth 1\n"
        "0a\n"
        "clear\n"
        "08\n"
        "exit\n");
    EXPECT_EQ(ended.exit_code, 0);
    // A word command prints its result table, then echoes the hex it built, then the timing line.
    // A hex line typed directly runs without any echo. A word command that cannot be built echoes
    // an empty hex and fails. A failing hex line prints only the failure line.
    EXPECT_EQ(masked_timing(ended.output),
              banner + no_script +
              prompt + "\n|-vkey-|-vkey(hex)-| \n| 0    | 0x0       |\n"
                       "execute cmd(hex): 0907040a0000000000000000\n" + done +
              prompt + "execute cmd(hex): 030000000000000000000400070000000500736576656e\n" + done +
              prompt + "\n|-------| \n| seven |\nexecute cmd(hex): 0000000000000000001d0400070000000000\n" + done +
              prompt + "\n|---| \n| 7 |\n" + done +  // hex: no record echoed
              prompt + "\n|-vkey-|-vkey(hex)-|-count-|-ctype-|-ktype-|-vtype--| \n"
                       "| 0    | 0x0       | 1     | map   | i32   | string |\n" + done +
              prompt + "execute cmd(hex): \n" + failed +  // no container at 9: nothing built
              prompt + "execute cmd(hex): 00000000000000000015080001000000000000000000\n" + failed +
              prompt + failed +
              prompt + "execute cmd(hex): 08\n" + done +
              prompt + done +
              prompt + "exit!\n");
}

// Console words are matched by their leading letters: genx, versionxyz, helpme and clsx act as
// gen, version, help and cls. "exit now" exits, so the kvs line after it never runs.
TEST_F(BinConsoleSession, ConsoleWords) {
    const vyr_test::process_result ended = run(
        "gen\n"
        "genx\n"
        "gen 9 7 4 10\n"
        "gen 5\n"
        "gen x\n"
        "run 9 1 4\n"
        "run 2\n"
        "run 5\n"
        "run\n"
        "versionxyz\n"
        "helpme\n"
        "clsx\n"
        "exit now\n"
        "kvs\n");
    EXPECT_EQ(ended.exit_code, 0);
    const std::string gen_help =
        "    gen cmd cmd_params   generate command with params.\n"
        "        create      9 contype p1type [p2type] [maxcount].\n"
        "        kvs         2 [key]\n"
        "        erase       5  key \n"
        "        restore     6  path\n"
        "        backup      7  path\n"
        "        clear       8      \n"
        "        del         4  key cmd_type [p1type p1val] [p2type p2val]\n"
        "        set         1  key cmd_type [p1type p1val] [p2type p2val]\n"
        "        ins         3  key cmd_type p1type p1val [p2type p2val]\n"
        "        get         0  key cmd_type [p1type p1val] [p2type p2val]\n"
        "\n\n";
    // gen with a complete command prints its hex without running it, and gen with a bad one prints
    // a usage line. run executes the hex of whatever gen would print, so run 5 sends its usage
    // text and fails.
    EXPECT_EQ(masked_timing(ended.output),
              banner + no_script +
              prompt + gen_help +
              prompt + gen_help +
              prompt + "0907040a0000000000000000\n" +
              prompt + "bad era command, format: 5 key\n\n" +
              prompt + "bad command type\n\n" +
              prompt + "will execute: 090104000000000000000000\n\n|-vkey-|-vkey(hex)-| \n| 0    | 0x0       |\n" + done +
              prompt + "will execute: 02\n\n|-vkey-|-vkey(hex)-|-count-|-ctype--|-ktype-|-vtype-| \n"
                       "| 0    | 0x0       | 0     | vector | i32   | u08   |\n" + done +
              // the usage text's hex, which names no command
              prompt + "will execute: 6261642065726120636f6d6d616e642c20666f726d61743a2035206b65790a\n" + failed +
              prompt + "execute cmd(hex): \n" + failed +  // "run" alone is no console word
              prompt + "version: " VYR_VERSION_TEXT ", author: " VYR_AUTHOR ", mail: " VYR_MAIL ", code: tarn.\n" +
              prompt +
              "    help      show this help infomation.\n"
              "    exit      exit this application.\n"
              "    version   show version.\n"
              "    cls       clear screen.\n"
              "    gen       gen hex command.\n"
              "    run       run generated hex command.\n"
              "              all other string will as be a command to execute.\n" +
              prompt + "\033[2J\033[H" +
              prompt + "exit!\n");
}

TEST_F(BinConsoleSession, GenShowsTheLongUsageTexts) {
    const vyr_test::process_result ended = run("gen 9 7\n");
    EXPECT_EQ(ended.exit_code, 0);
    const std::string& out = ended.output;
    const std::string first = "bad crt command, format: 9 contype p1type [p2type] [maxcount]\n";
    ASSERT_NE(out.find(prompt + first), std::string::npos);
    // the type help follows: 16 lines of 50 characters, then the console's line end
    const std::size_t help = out.find(prompt + first) + prompt.size() + first.size();
    EXPECT_EQ(out.substr(help, 51), "      contain and param type infomation           \n");
    EXPECT_EQ(out.substr(help + 16 * 51, 1 + prompt.size()), "\n" + prompt);
}

TEST_F(BinConsoleSession, StartUpScriptPresentRunsEveryLine) {
    // Blank lines are skipped and a carriage return before the line end is accepted. Script lines
    // print nothing, and the no_script message is absent.
    write_script("\n090104000000000000000000\r\n\n030000000000000000020400050000000000\n020000000000000000");
    const vyr_test::process_result ended = run("get 0 all\n");
    EXPECT_EQ(ended.exit_code, 0);
    // The get shows the record that the script lines inserted.
    EXPECT_EQ(masked_timing(ended.output),
              banner + prompt + "\n|---| \n| 5 |\nexecute cmd(hex): 000000000000000000000000\n" + done + prompt +
                  "exit!\n");
}

TEST_F(BinConsoleSession, StartUpScriptStopsAtItsFirstFailingLine) {
    write_script("\n\n090104000000000000000000\n0a00\n090104000000000000000000\n");
    const vyr_test::process_result ended = run("kvs\n");
    EXPECT_EQ(ended.exit_code, 0);
    EXPECT_EQ(masked_timing(ended.output),
              banner + "exec failed with:\"0a00\" at line 1\n" + prompt +
                  "\n|-vkey-|-vkey(hex)-|-count-|-ctype--|-ktype-|-vtype-| \n"
                  "| 0    | 0x0       | 0     | vector | i32   | u08   |\nexecute cmd(hex): 02\n" +
                  done + prompt + "exit!\n");
}

TEST_F(BinConsoleSession, EndOfInputEndsLikeExit) {
    const vyr_test::process_result ended = run("clear");  // a last line without a line end still runs
    EXPECT_EQ(ended.exit_code, 0);
    // End of input prints exit! just as the exit word does.
    EXPECT_EQ(masked_timing(ended.output), banner + no_script + prompt + "execute cmd(hex): 08\n" + done + prompt + "exit!\n");
}

TEST_F(BinConsoleSession, OverlongLineIsRefusedWholeAndTheConsoleGoesOn) {
    const std::string overlong(1'048'576, '0');  // one byte past the longest line
    // 2 + 1,048,573 = 1,048,575 bytes, exactly the longest line accepted; the trailing spaces do
    // not stop "02" from running.
    const std::string longest = "02" + std::string(1'048'573, ' ');
    const vyr_test::process_result ended = run(overlong + "\n" + longest + "\nexit\n");
    EXPECT_EQ(ended.exit_code, 0);
    // The refused line runs nothing, and the console reads on and runs the next one.
    EXPECT_EQ(masked_timing(ended.output), banner + no_script + prompt + "line longer than 1048575 bytes: not executed\n" +
                                        prompt + done + prompt + "exit!\n");
}

// Lines typed on a GB18030 terminal reach the engine as UTF-8; a line that
// does not convert is skipped without a message.
TEST_F(BinConsoleSession, GbInputReachesTheEngineAsUtf8) {
    const std::vector<std::string> gb18030 = vyr_test::gb18030_environment(folder_);
    // Skipped where no GB18030 locale can be built.
    if (gb18030.empty()) GTEST_SKIP() << "localedef cannot build a GB18030 locale here";
    const vyr_test::process_result ended =
        run("create set string\nins 0 \"\xD6\xD0\xCE\xC4\"\nins 0 k\xFF\n\x80\nget 0 all\n", gb18030);
    EXPECT_EQ(ended.exit_code, 0);
    EXPECT_EQ(masked_timing(ended.output),
              banner + no_script + prompt + "\n|-vkey-|-vkey(hex)-| \n| 0    | 0x0       |\n"
                                            "execute cmd(hex): 09060a000000000000000000\n" + done +
              prompt + "execute cmd(hex): 030000000000000000000600e4b8ade696870000\n" + done +
              prompt + prompt +  // neither line converts
              prompt + "\n|------| \n| \xE4\xB8\xAD\xE6\x96\x87 |\nexecute cmd(hex): 000000000000000000000000\n" + done +
              prompt + "exit!\n");
}

// Ctrl-C ends the console with code 0, SIGTERM with -1 (255).
TEST_F(BinConsoleSession, SignalsAtThePrompt) {
    const struct {
        int number;
        int exit_code;
        std::string last_words;
    } cases[] = {
        {SIGINT, 0, "ctrl-c exit!\n"},
        {SIGTERM, 255, "catch signal: 15, abnormal.\nexit!\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // signal_when_ready starts the console in the folder, waits for the prompt, then sends the
        // signal.
        const vyr_test::process_result ended =
            vyr_test::signal_when_ready(VYR_BIN_LOCAL_PATH, folder_, prompt, c.number);
        EXPECT_EQ(ended.exit_code, c.exit_code);
        // No timing line is printed here, so the output is compared unmasked.
        EXPECT_EQ(ended.output, banner + no_script + prompt + c.last_words);
    }
}

}  // namespace
