// vyr_passwd through a pipe (one password line in, its digest line out),
// on a pseudo-terminal (asked twice, not echoed) and with arguments (the
// usage).
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace {

const std::string secret_digest = "943F096B5494396C2BEB24902FDE2D9D";

TEST(Passwd, PrintsTheDigestOfOnePasswordLine) {
    struct line_case {
        const char* name;
        std::string input;
        int exit_code;
        std::string output;
    };
    const std::string secret = secret_digest + "\n";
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
    const std::string folder = vyr_test::make_temp_folder();
    for (const line_case& c : cases) {
        SCOPED_TRACE(c.name);
        const vyr_test::process_result ran = vyr_test::run_process(VYR_PASSWD_PATH, {}, folder, c.input);
        EXPECT_EQ(ran.exit_code, c.exit_code);
        EXPECT_EQ(ran.output, c.output);
    }
    std::filesystem::remove_all(folder);
}

TEST(Passwd, AnyArgumentPrintsTheUsageAndReadsNothing) {
    const std::vector<std::string> argument_lists[] = {{"--help"}, {"-h"}, {"secret"}, {"-", "more"}};
    const std::string folder = vyr_test::make_temp_folder();
    for (const std::vector<std::string>& arguments : argument_lists) {
        SCOPED_TRACE(arguments.front());
        const vyr_test::process_result ran = vyr_test::run_process(VYR_PASSWD_PATH, arguments, folder, "secret\n");
        EXPECT_EQ(ran.exit_code, 0);
        EXPECT_EQ(ran.output.rfind("usage: vyr_passwd\n", 0), 0u) << ran.output;
        EXPECT_EQ(ran.output.find(secret_digest), std::string::npos);
    }
    std::filesystem::remove_all(folder);
}

long long now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A program whose standard input, output and error are the slave side of
// a new pseudo-terminal; the test types on the master side and reads what
// the terminal shows. Every wait is bounded. Not copyable; a child still
// running when the object dies is killed and reaped.
class terminal_child {
public:
    explicit terminal_child(const char* program) {
        char* const argv[] = {const_cast<char*>(program), nullptr};
        pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            ::execv(program, argv);
            ::_exit(127);
        }
        if (pid_ < 0) ADD_FAILURE() << "forkpty: " << std::strerror(errno);
    }
    ~terminal_child() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) ::close(master_);
    }
    terminal_child(const terminal_child&) = delete;
    terminal_child& operator=(const terminal_child&) = delete;

    // Reads the terminal until it has shown `text`, the slave side closed
    // or 60 s passed; true iff the text was shown.
    bool read_until(const std::string& text) {
        const long long deadline = now_ms() + 60000;
        while (screen_.find(text) == std::string::npos) {
            if (!read_more(deadline)) return screen_.find(text) != std::string::npos;
        }
        return true;
    }
    // Types `text` on the terminal.
    void type(const std::string& text) {
        ASSERT_EQ(::write(master_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // Reads the rest of what the terminal shows and answers the child's
    // exit code (-1 when it did not exit by itself within 60 s).
    int wait_exit() {
        const long long deadline = now_ms() + 60000;
        while (read_more(deadline)) {
        }
        int status = 0;
        if (closed_) {
            ::waitpid(pid_, &status, 0);  // a child that closed the terminal is ending
        } else if (::waitpid(pid_, &status, WNOHANG) == 0) {
            ADD_FAILURE() << "the child did not end within 60 s";
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Everything the terminal has shown so far (its line ends are "\r\n").
    const std::string& screen() const { return screen_; }

private:
    // Reads one piece, waiting until `deadline_ms`; false once the slave
    // side has closed (the master then answers EIO) or the time is up.
    bool read_more(long long deadline_ms) {
        const long long left = deadline_ms - now_ms();
        if (master_ < 0 || left <= 0) return false;
        pollfd watched{master_, POLLIN, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(left));
        if (ready < 0) return errno == EINTR;
        if (ready == 0) return false;
        char chunk[4096];
        const ssize_t got = ::read(master_, chunk, sizeof chunk);
        if (got > 0) {
            screen_.append(chunk, static_cast<std::size_t>(got));
            return true;
        }
        closed_ = got == 0 || errno != EINTR;
        return !closed_;
    }

    int pid_ = -1;
    bool closed_ = false;  // the slave side has closed: the child is ending
    int master_ = -1;
    std::string screen_;
};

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
    for (const terminal_case& c : cases) {
        SCOPED_TRACE(c.name);
        terminal_child child(VYR_PASSWD_PATH);
        // Typing waits for each prompt, which shows only once echo is off.
        ASSERT_TRUE(child.read_until("password: ")) << child.screen();
        child.type(std::string(c.first) + "\n");
        if (c.second != nullptr) {
            ASSERT_TRUE(child.read_until("again: ")) << child.screen();
            child.type(std::string(c.second) + "\n");
        }
        EXPECT_TRUE(child.read_until(c.shown)) << child.screen();
        EXPECT_EQ(child.wait_exit(), c.exit_code);
        const std::string& screen = child.screen();
        EXPECT_EQ(screen.find("secret"), std::string::npos) << "echoed: " << screen;
        if (c.exit_code != 0) {
            EXPECT_EQ(screen.find(secret_digest), std::string::npos) << screen;
        }
        if (c.second == nullptr) {
            EXPECT_EQ(screen.find("again: "), std::string::npos) << screen;
        }
    }
}

TEST(Passwd, OnATerminalTheEndOfInputAtTheSecondPromptRefuses) {
    terminal_child child(VYR_PASSWD_PATH);
    ASSERT_TRUE(child.read_until("password: ")) << child.screen();
    child.type("secret\n");
    ASSERT_TRUE(child.read_until("again: ")) << child.screen();
    child.type("\x04");  // the terminal's end-of-file character at the start of a line
    EXPECT_TRUE(child.read_until("vyr_passwd: no password on standard input\r\n")) << child.screen();
    EXPECT_EQ(child.wait_exit(), 1);
    EXPECT_EQ(child.screen().find(secret_digest), std::string::npos) << child.screen();
}

}  // namespace
