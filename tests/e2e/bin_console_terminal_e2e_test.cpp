// vyr_bin_local at a terminal: a typo fixed with the cursor keys, and the
// last line run again with Up.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/console_session.h"
#include "tests/support/terminal_process.h"

namespace {

namespace keys = vyr_test::keys;

const std::string prompt = "vyr_qel_local:>";
// Milliseconds to wait for each expected answer at the terminal.
constexpr int answer_ms = 10000;

class BinConsoleTerminal : public vyr_test::console_session {
protected:
    BinConsoleTerminal() : console_session(VYR_BIN_LOCAL_PATH, "init.qdr.bin") {}
};

TEST_F(BinConsoleTerminal, CursorKeysFixATypoAndUpRunsTheLastLineAgain) {
    vyr_test::terminal_process console(VYR_BIN_LOCAL_PATH, folder_);
    ASSERT_TRUE(console.await_prompt(prompt, answer_ms)) << console.output();
    // Six Left presses move the cursor from the end of "create vecor i32" to just after "vec", so
    // the typed t gives "vector". The terminal turns each line end into \r\n.
    ASSERT_TRUE(console.type_and_answer("create vecor i32" + keys::repeated(keys::left, 6) + "t" + keys::enter,
                                        "| 0    | 0x0       |\r\nexecute cmd(hex): 090104000000000000000000\r\n", prompt,
                                        answer_ms))
        << console.output();
    // Up recalls the previous line; running it again creates container 1.
    ASSERT_TRUE(console.type_and_answer(keys::up + keys::enter,
                                        "| 1    | 0x1       |\r\nexecute cmd(hex): 090104000000000000000000\r\n", prompt,
                                        answer_ms))
        << console.output();
    // Ctrl-D ends the input, which ends the console like exit.
    ASSERT_TRUE(console.type(keys::ctrl_d));
    const vyr_test::process_result ended = console.finish();
    EXPECT_EQ(ended.exit_code, 0);
    EXPECT_TRUE(ended.output.ends_with("exit!\r\n")) << ended.output;
    // No failure at all shows that the engine received the corrected line.
    EXPECT_EQ(ended.output.find("execute failed!"), std::string::npos) << ended.output;
}

}  // namespace
