// vyr_client through a pipe against a real vyr_server: the usage, a
// session with commands and console words, logins that fail, the password
// read from standard input or wiped from the command line, and the C host
// of libvyr_client_lib.so running its session. At a terminal: the password
// typed unseen, then lines edited and recalled.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/server_session.h"
#include "tests/support/loopback_socket.h"
#include "tests/support/terminal_process.h"

namespace {

// Password used for every successful login; several tests check that it never shows up in output
// or on the command line.
constexpr const char* password = "ann's secret";

// The client's banner, which differs from the local console's in program name and in "code is:".
const std::string banner = "vyr_nosql_c version: " VYR_CLIENT_VERSION_TEXT " by " VYR_AUTHOR ", mail: " VYR_MAIL
                           ". code is: tarn.\n";
const std::string version_line =
    "version: " VYR_CLIENT_VERSION_TEXT ", author: " VYR_AUTHOR ", mail: " VYR_MAIL ", code: tarn.\n";
// The client's help has no gen or run words.
const std::string help_lines =
    "    help      show this help infomation.\n"
    "    exit      exit this application.\n"
    "    version   show version.\n"
    "    cls       clear screen.\n"
    "              all other string will as be a sql to execute.\n";
// ANSI sequences that clear the screen and home the cursor, written by cls.
const std::string clear_screen = "\033[2J\033[H";

// True iff `text` holds the pieces one after the other.
::testing::AssertionResult holds_in_order(const std::string& text, const std::vector<std::string>& pieces) {
    std::size_t at = 0;
    for (const std::string& piece : pieces) {
        // Each search starts after the previous match, so pieces must appear in order without
        // overlapping. The text between them is ignored, which lets the timing values vary.
        const std::size_t found = text.find(piece, at);
        if (found == std::string::npos) {
            return ::testing::AssertionFailure() << "no \"" << piece << "\" in order in:\n" << text;
        }
        at = found + piece.size();
    }
    return ::testing::AssertionSuccess();
}

class ClientConsole : public ::testing::Test {
protected:
    // Each test gets its own folder, config and server, started before the test body.
    void SetUp() override {
        folder_.write_config();
        server_ = folder_.start();
    }
    void TearDown() override {
        // The server must stop on SIGTERM with exit code 0, so a test that replaces server_ has to
        // leave a running server behind.
        server_->send_signal(SIGTERM);
        EXPECT_EQ(server_->finish().exit_code, 0);
    }

    std::vector<std::string> arguments(const std::string& secret) const {
        // Arguments in the order user, password, host, port. A password of "-" makes the client
        // read it instead.
        return {"ann", secret, "127.0.0.1", std::to_string(folder_.port())};
    }
    vyr_test::process_result run_client(const std::vector<std::string>& args, const std::string& input) const {
        return vyr_test::run_process(VYR_CLIENT_PATH, args, folder_.path(), input);
    }

    vyr_test::server_folder folder_{VYR_SERVER_PATH};
    std::unique_ptr<vyr_test::running_process> server_;
};

TEST(ClientConsoleStart, TooFewArgumentsPrintTheUsage) {
    // Zero or one argument prints the usage and exits with 0, without connecting.
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, std::vector<std::string>{"ann"}}) {
        SCOPED_TRACE(args.size());
        const vyr_test::process_result result = vyr_test::run_process(VYR_CLIENT_PATH, args, ".", "");
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_TRUE(holds_in_order(result.output, {"\n\n\n\n\n" + banner + "\nusage: user password ip port.\n"
                                                   "        default: ip = 127.0.0.1 port = 55554\n"}));
    }
}

TEST(ClientConsoleStart, APortWhereNothingListensEndsWithMinusOne) {
    // Held bound and never listening, so no other test's server can take it.
    const vyr_test::loopback_socket refusing(vyr_test::loopback_socket::role::tcp_refusing);
    ASSERT_TRUE(refusing.ok());
    const vyr_test::process_result result = vyr_test::run_process(
        VYR_CLIENT_PATH, {"ann", password, "127.0.0.1", std::to_string(refusing.port())}, ".", "kvs\n");
    // A refused connect ends the client with -1, seen as 255.
    EXPECT_EQ(result.exit_code, 255);
    EXPECT_TRUE(holds_in_order(result.output, {banner, "connect error Connection refused!\n"}));
}

TEST_F(ClientConsole, ASessionRunsCommandsAndConsoleWords) {
    const std::string input =
        "c map i32 string \"m\"\n"
        "ins \"m\" 7 \"\xE4\xB8\xAD\xE6\x96\x87\"\n"
        "get \"m\" value 7\n"
        "get \"nothing\" all\n"
        "\n"
        "cls\nclsx\nversion\nversions\nhelp\nhelpme\n"
        "exit \n"
        "exit\n"
        "kvs\n";
    const vyr_test::process_result result = run_client(arguments(password), input);
    EXPECT_EQ(result.exit_code, 0);
    const std::string prompt = "127.0.0.1:>";
    // The first line produces the new-container table, and the get on an unknown name fails. The
    // empty line only prints the prompt again. cls, clsx, version, versions, help and helpme are
    // all handled as console words. "exit " with a trailing space is sent as a command and fails;
    // only the plain exit ends the session.
    EXPECT_TRUE(holds_in_order(
        result.output,
        {banner, "login successful.\n" + prompt, "\n|-vkey-|-vkey(hex)-| \n| 0    | 0x0       |\n",
         "execute successful, use time: ", " us.\n" + prompt, "execute successful, use time: ",
         " us.\n" + prompt + "\n|------| \n| \xE4\xB8\xAD\xE6\x96\x87 |\nexecute successful, use time: ",
         " us.\n" + prompt + "execute failed, use time: ",
         " us.\n" + prompt + prompt + clear_screen + prompt + clear_screen + prompt + version_line + prompt +
             version_line + prompt + help_lines + prompt + help_lines + prompt + "execute failed, use time: ",
         " us.\n" + prompt}));
    // Ending with the last timing line and prompt shows that the kvs after exit never ran.
    EXPECT_TRUE(result.output.ends_with(" us.\n" + prompt)) << result.output;  // nothing ran after exit
}

// A login the server answers ends with 0 whatever it said; without a
// password there is no login to try, and the program ends with 255 (-1),
// as when the connect fails.
TEST_F(ClientConsole, LoginsEndTheProgramWithZeroAndNoPasswordWith255) {
    struct login_case {
        const char* label;
        std::string secret;
        std::string input;
        int exit_code;
        const char* message;
    };
    // "-" followed by a password line logs in; "-" with empty input has no password and ends with
    // 255.
    const login_case cases[] = {
        {"wrong password", "guess", "kvs\n", 0, "login failed.\n"},
        {"password read from standard input", "-", std::string(password) + "\nkvs\nexit\n", 0,
         "login successful.\n"},
        {"no password line", "-", "", 255, "no password line on standard input.\n"},
    };
    for (const login_case& c : cases) {
        SCOPED_TRACE(c.label);
        const vyr_test::process_result result = run_client(arguments(c.secret), c.input);
        EXPECT_EQ(result.exit_code, c.exit_code);
        EXPECT_TRUE(holds_in_order(result.output, {banner, c.message}));
    }
}

TEST_F(ClientConsole, ThePasswordArgumentLeavesTheCommandLine) {
    vyr_test::running_process client(VYR_CLIENT_PATH, folder_.path(), arguments(password));
    ASSERT_TRUE(client.read_until("127.0.0.1:>", 10000)) << client.output();
    // On Linux, /proc/<pid>/cmdline shows the arguments as the process now holds them: the user
    // name remains but the password is gone.
    std::ifstream cmdline("/proc/" + std::to_string(client.pid()) + "/cmdline", std::ios::binary);
    std::ostringstream text;
    text << cmdline.rdbuf();
    EXPECT_NE(text.str().find("ann"), std::string::npos);
    EXPECT_EQ(text.str().find(password), std::string::npos);
    EXPECT_EQ(client.finish().exit_code, 0);  // the end of input logs out
}

// The session outlives its connection: the command that finds it gone and
// the next one fail with their messages, and exit still ends the program.
TEST_F(ClientConsole, AServerThatStopsLeavesTheSessionClosedUntilExit) {
    vyr_test::running_process client(VYR_CLIENT_PATH, folder_.path(), arguments(password));
    ASSERT_TRUE(client.read_until("127.0.0.1:>", 10000)) << client.output();
    server_->send_signal(SIGTERM);
    EXPECT_EQ(server_->finish().exit_code, 0);
    server_ = folder_.start();  // a new server on the port; the client's connection stays gone
    ASSERT_TRUE(client.write_input("kvs\n"));
    // The first command after the restart reports the closed socket.
    ASSERT_TRUE(client.read_until("socket is closed.\n127.0.0.1:>", 10000)) << client.output();
    ASSERT_TRUE(client.write_input("kvs\nexit\n"));
    const vyr_test::process_result ended = client.finish();
    EXPECT_EQ(ended.exit_code, 0);
    // The second command attempts the send, prints the send error and rsz == -1, then the
    // closed-socket message again.
    EXPECT_TRUE(holds_in_order(ended.output, {"socket is closed.\n127.0.0.1:>",
                                              "send error Transport endpoint is not connected\nrsz == -1.\n"
                                              "socket is closed.\n127.0.0.1:>"}));
}

TEST_F(ClientConsole, AtATerminalThePasswordIsNotEchoedAndLinesAreEdited) {
    namespace keys = vyr_test::keys;
    // With "-" at a terminal the client asks with "password: " and reads the typed line.
    vyr_test::terminal_process client(VYR_CLIENT_PATH, folder_.path(), arguments("-"));
    ASSERT_TRUE(client.read_until("password: ", 10000)) << client.output();
    ASSERT_TRUE(client.type(password + keys::enter));
    ASSERT_TRUE(client.read_until("login successful.\r\n", 10000)) << client.output();
    ASSERT_TRUE(client.await_prompt("127.0.0.1:>", 10000)) << client.output();
    // The same edit as at the local console: six Left presses and a t turn "vecor" into "vector".
    ASSERT_TRUE(client.type_and_answer("create vecor i32" + keys::repeated(keys::left, 6) + "t" + keys::enter,
                                       "| 0    | 0x0       |\r\nexecute successful", "127.0.0.1:>", 10000))
        << client.output();
    ASSERT_TRUE(client.type_and_answer(keys::up + keys::enter, "| 1    | 0x1       |\r\nexecute successful",
                                       "127.0.0.1:>", 10000))
        << client.output();
    ASSERT_TRUE(client.type("exit" + keys::enter));
    const vyr_test::process_result ended = client.finish();
    EXPECT_EQ(ended.exit_code, 0);
    // The typed password is never echoed to the terminal.
    EXPECT_EQ(ended.output.find(password), std::string::npos) << ended.output;
    EXPECT_EQ(ended.output.find("execute failed"), std::string::npos) << ended.output;
}

TEST_F(ClientConsole, TheCHostRunsASessionThroughTheLibrary) {
    const vyr_test::process_result result =
        vyr_test::run_process(VYR_CLIENT_HOST_PATH, {std::to_string(folder_.port()), "ann", password}, folder_.path(),
                              "", {std::string("LD_LIBRARY_PATH=") + VYR_CLIENT_LIBRARY_DIR});
    EXPECT_EQ(result.exit_code, 0) << result.output;
    // The output must show a failed login before the table listing seven.
    EXPECT_TRUE(holds_in_order(result.output, {"login failed.\n", "\n|-------| \n| seven |\n"}));
}

}  // namespace
