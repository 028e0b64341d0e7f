// vyr_passwd through a pipe (one password line in, its digest line out),
// on a pseudo-terminal (asked twice, not echoed) and with arguments (the
// usage).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/terminal_process.h"

namespace {

// The line vyr_passwd prints for the password "secret". The tests compare outputs with it and also
// check that it is absent.
const std::string secret_digest = "94D3AAB4849DA29F37B81CAFA3B06E79";

TEST(Passwd, PrintsTheDigestOfOnePasswordLine) {
    struct line_case {
        const char* name;
        std::string input;
        int exit_code;
        std::string output;
    };
    const std::string secret = secret_digest + "\n";
    // Only the first line counts, and a carriage return before its end is dropped, so the first
    // four cases print the same digest. An empty password, no input at all, or a 4089-byte line
    // exits with 1 and prints nothing.
    const line_case cases[] = {
        {"a line", "secret\n", 0, secret},
        {"no line end", "secret", 0, secret},
        {"a carriage return before the line end", "secret\r\n", 0, secret},
        {"only the first line", "secret\nother\n", 0, secret},
        {"the empty password", "\n", 1, ""},
        {"the empty password without a line end", "\r", 1, ""},
        {"no input", "", 1, ""},
        {"longer than a login can carry", std::string(4089, 'x') + "\n", 1, ""},
    };
    // One folder serves as the working folder for every case and is removed at the end.
    const std::string folder = vyr_test::make_temp_folder();
    for (const line_case& c : cases) {
        SCOPED_TRACE(c.name);
        // No arguments are given, and the case's input is fed through a pipe to standard input.
        const vyr_test::process_result ran = vyr_test::run_process(VYR_PASSWD_PATH, {}, folder, c.input);
        EXPECT_EQ(ran.exit_code, c.exit_code);
        EXPECT_EQ(ran.output, c.output);
    }
    std::filesystem::remove_all(folder);
}

TEST(Passwd, AnyArgumentPrintsTheUsageAndReadsNothing) {
    // Every list has at least one argument; even "secret" or "-" prints the usage and exits with
    // 0.
    const std::vector<std::string> argument_lists[] = {{"--help"}, {"-h"}, {"secret"}, {"-", "more"}};
    const std::string folder = vyr_test::make_temp_folder();
    for (const std::vector<std::string>& arguments : argument_lists) {
        SCOPED_TRACE(arguments.front());
        // A password line is still supplied, so reading it would show as the digest in the output.
        const vyr_test::process_result ran = vyr_test::run_process(VYR_PASSWD_PATH, arguments, folder, "secret\n");
        EXPECT_EQ(ran.exit_code, 0);
        // rfind at position 0 checks that the output starts with the usage line.
        EXPECT_EQ(ran.output.rfind("usage: vyr_passwd\n", 0), 0u) << ran.output;
        EXPECT_EQ(ran.output.find(secret_digest), std::string::npos);
    }
    std::filesystem::remove_all(folder);
}

TEST(Passwd, OnATerminalAsksTwiceWithoutEcho) {
    struct terminal_case {
        const char* name;
        const char* first;
        const char* second;  // null: no second prompt is expected
        int exit_code;
        std::string shown;   // what the terminal must show at the end
    };
    const terminal_case cases[] = {
        {"the same twice", "secret", "secret", 0, secret_digest + "\r\n"},
        {"two different entries", "secret", "secreT", 1, "vyr_passwd: the two passwords differ\r\n"},
        {"an empty second entry", "secret", "", 1, "vyr_passwd: the two passwords differ\r\n"},
        {"an empty first entry", "", nullptr, 1, "vyr_passwd: the password is empty\r\n"},
    };
    const std::string folder = vyr_test::make_temp_folder();
    for (const terminal_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The child runs on a pseudo-terminal, whose line ends show as "\r\n".
        vyr_test::terminal_process child(VYR_PASSWD_PATH, folder);
        // Typing waits for each prompt, which shows only once echo is off.
        ASSERT_TRUE(child.read_until("password: ")) << child.output();
        EXPECT_TRUE(child.type(std::string(c.first) + "\n"));
        if (c.second != nullptr) {
            ASSERT_TRUE(child.read_until("again: ")) << child.output();
            EXPECT_TRUE(child.type(std::string(c.second) + "\n"));
        }
        EXPECT_TRUE(child.read_until(c.shown)) << child.output();
        EXPECT_EQ(child.finish().exit_code, c.exit_code);
        const std::string& screen = child.output();
        // Since neither entry contains "secret" once echo is off, finding it anywhere on the
        // screen would mean the entries were echoed.
        EXPECT_EQ(screen.find("secret"), std::string::npos) << "echoed: " << screen;
        // The digest may appear only on success.
        if (c.exit_code != 0) {
            EXPECT_EQ(screen.find(secret_digest), std::string::npos) << screen;
        }
        // An empty first entry is refused before the second prompt.
        if (c.second == nullptr) {
            EXPECT_EQ(screen.find("again: "), std::string::npos) << screen;
        }
    }
    std::filesystem::remove_all(folder);
}

TEST(Passwd, OnATerminalTheEndOfInputAtTheSecondPromptRefuses) {
    const std::string folder = vyr_test::make_temp_folder();
    {
        vyr_test::terminal_process child(VYR_PASSWD_PATH, folder);
        ASSERT_TRUE(child.read_until("password: ")) << child.output();
        EXPECT_TRUE(child.type("secret\n"));
        ASSERT_TRUE(child.read_until("again: ")) << child.output();
        // At the second prompt this ends input, so exit 1 and no digest are expected.
        EXPECT_TRUE(child.type(vyr_test::keys::ctrl_d));  // the end-of-file character at the start of a line
        EXPECT_TRUE(child.read_until("vyr_passwd: no password on standard input\r\n")) << child.output();
        EXPECT_EQ(child.finish().exit_code, 1);
        EXPECT_EQ(child.output().find(secret_digest), std::string::npos) << child.output();
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
