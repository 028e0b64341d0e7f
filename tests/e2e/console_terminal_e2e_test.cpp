// vyr_local at a terminal: lines edited with the cursor keys and recalled
// with Up, text typed in the terminal's character set, and a terminal that
// echoes again after a signal ends the console in the middle of a line.
#include <gtest/gtest.h>
#include <termios.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/console_session.h"
#include "tests/support/terminal_process.h"

namespace {

namespace keys = vyr_test::keys;
using vyr_test::terminal_process;

const std::string prompt = "vyr_qel_local:>";
const std::string kvs_header = "|-skey-|-vkey-|";
constexpr int answer_ms = 10000;

// What the console printed after the last kvs table header.
std::string after_kvs_header(const std::string& output) {
    const std::size_t at = output.rfind(kvs_header);
    return at == std::string::npos ? std::string() : output.substr(at);
}

class ConsoleTerminal : public vyr_test::console_session {
protected:
    ConsoleTerminal() : console_session(VYR_LOCAL_PATH, "init.qdr") {}
};

TEST_F(ConsoleTerminal, CursorKeysFixATypoAndUpRunsTheLastLineAgain) {
    terminal_process console(VYR_LOCAL_PATH, folder_);
    ASSERT_TRUE(console.await_prompt(prompt, answer_ms)) << console.output();
    ASSERT_TRUE(console.type_and_answer("create vecor i32" + keys::repeated(keys::left, 6) + "t" + keys::enter,
                                        "| 0    | 0x0       |", prompt, answer_ms))
        << console.output();
    ASSERT_TRUE(console.type_and_answer(keys::up + keys::enter, "| 1    | 0x1       |", prompt, answer_ms))
        << console.output();
    ASSERT_TRUE(console.type(keys::ctrl_d));  // on an empty line: the end of input, as from a pipe
    const vyr_test::process_result ended = console.finish();
    EXPECT_EQ(ended.exit_code, 0);
    EXPECT_TRUE(ended.output.ends_with("exit!\r\n")) << ended.output;
    EXPECT_EQ(ended.output.find("execute failed!"), std::string::npos) << ended.output;
}

// A tab is a character of the command, not a completion; UTF-8 passes whole
// even where the environment names no character set.
TEST_F(ConsoleTerminal, TabsAndUtf8AreTypedAsTheyAre) {
    terminal_process console(VYR_LOCAL_PATH, folder_, {}, {"LC_ALL=C"});
    ASSERT_TRUE(console.await_prompt(prompt, answer_ms)) << console.output();
    ASSERT_TRUE(console.type_and_answer("create vector i32 \"x\ty\"" + keys::enter, "| 0    | 0x0       |", prompt,
                                        answer_ms))
        << console.output();
    ASSERT_TRUE(console.type_and_answer("create vector i32 \"\xE4\xB8\xAD\xE6\x96\x87\"" + keys::enter,
                                        "| 1    | 0x1       |", prompt, answer_ms))
        << console.output();
    ASSERT_TRUE(console.type_and_answer("kvs" + keys::enter, kvs_header, prompt, answer_ms)) << console.output();
    const std::string table = after_kvs_header(console.output());
    EXPECT_NE(table.find("| x\ty "), std::string::npos) << table;
    EXPECT_NE(table.find("| \xE4\xB8\xAD\xE6\x96\x87 "), std::string::npos) << table;
}

// Keys typed on a GB18030 terminal are edited as whole characters (the
// cursor steps over a two-byte character at once) and reach the engine as UTF-8.
TEST_F(ConsoleTerminal, Gb18030KeysAreEditedAsCharactersAndReachTheEngineAsUtf8) {
    const std::vector<std::string> gb18030 = vyr_test::gb18030_environment(folder_);
    if (gb18030.empty()) GTEST_SKIP() << "localedef cannot build a GB18030 locale here";
    terminal_process console(VYR_LOCAL_PATH, folder_, {}, gb18030);
    ASSERT_TRUE(console.await_prompt(prompt, answer_ms)) << console.output();
    // Types the name's second character, steps back over it and the quote,
    // and puts the first one in front of it.
    ASSERT_TRUE(console.type_and_answer("c map i32 string \"\xCE\xC4\"" + keys::repeated(keys::left, 2) + "\xD6\xD0" +
                                            keys::enter,
                                        "| 0    | 0x0       |", prompt, answer_ms))
        << console.output();
    ASSERT_TRUE(console.type_and_answer("kvs" + keys::enter, kvs_header, prompt, answer_ms)) << console.output();
    EXPECT_NE(after_kvs_header(console.output()).find("| \xE4\xB8\xAD\xE6\x96\x87 |"), std::string::npos)
        << console.output();
}

// A signal in the middle of an edited line ends the console as it always
// did, and the terminal echoes and buffers lines again afterwards.
TEST_F(ConsoleTerminal, SignalsWhileALineIsEditedEndAsBeforeAndGiveTheTerminalBack) {
    struct signal_case {
        const char* label;
        std::function<void(terminal_process&)> deliver;
        int exit_code;
        std::string last_output;
    };
    const signal_case cases[] = {
        {"Ctrl-C", [](terminal_process& console) { console.type(keys::ctrl_c); }, 0, "ctrl-c exit!\r\n"},
        {"SIGTERM", [](terminal_process& console) { console.send_signal(SIGTERM); }, 255,
         "catch signal: 15, abnormal.\r\nexit!\r\n"},
    };
    for (const signal_case& c : cases) {
        SCOPED_TRACE(c.label);
        terminal_process console(VYR_LOCAL_PATH, folder_);
        ASSERT_TRUE(console.await_prompt(prompt, answer_ms)) << console.output();
        ASSERT_TRUE(console.type("kv"));
        ASSERT_TRUE(console.read_until("kv", answer_ms)) << console.output();
        c.deliver(console);
        const vyr_test::process_result ended = console.finish();
        EXPECT_EQ(ended.exit_code, c.exit_code);
        EXPECT_TRUE(ended.output.ends_with(c.last_output)) << ended.output;
        termios left{};
        ASSERT_TRUE(console.settings(left));
        EXPECT_EQ(left.c_lflag & (ECHO | ICANON), tcflag_t{ECHO | ICANON});
    }
}

}  // namespace
