#include "platform/terminal_restore_guard.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

using orin::platform::terminal_restore_guard;

constexpr tcflag_t editor_off = ECHO | ICANON;  // what a line editor switches off

// A child process whose standard input is a new terminal; the test keeps
// the terminal open to read the settings the child left.
class GuardedChild : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(::openpty(&controller_, &device_, nullptr, nullptr, nullptr), 0); }
    void TearDown() override {
        ::close(controller_);
        ::close(device_);
    }

    // Runs `body` in a child on the terminal, in a process group of its own
    // (so that it may stop); the child ends with body's answer as exit code.
    template <typename Body>
    pid_t start(Body body) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::setpgid(0, 0);
            ::dup2(device_, STDIN_FILENO);
            const rlimit no_core{0, 0};
            ::setrlimit(RLIMIT_CORE, &no_core);
            ::_exit(body());
        }
        return child;
    }

    // The child's next status change (WUNTRACED), or -1 after ten seconds
    // (the child is then killed).
    static int next_status(pid_t child) {
        for (int waited_ms = 0; waited_ms < 10'000; ++waited_ms) {
            int status = 0;
            if (::waitpid(child, &status, WNOHANG | WUNTRACED) == child) return status;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ADD_FAILURE() << "the child did not change state within ten seconds";
        return -1;
    }

    tcflag_t local_flags() const {
        termios now{};
        EXPECT_EQ(::tcgetattr(device_, &now), 0);
        return now.c_lflag;
    }

    int controller_ = -1;
    int device_ = -1;
};

// What an editor does: echo and line buffering off.
void enter_editor_mode() {
    termios editing{};
    ::tcgetattr(STDIN_FILENO, &editing);
    editing.c_lflag &= ~editor_off;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &editing);
}

extern "C" void exit_seven(int) { ::_exit(7); }

TEST_F(GuardedChild, AnEndingSignalRestoresTheTerminalThenTakesItsEarlierCourse) {
    struct signal_case {
        int number;
        bool own_handler;  // else the default action ends the child
    };
    const signal_case cases[] = {{SIGINT, true}, {SIGTERM, false}, {SIGHUP, true}, {SIGQUIT, false}};
    for (const signal_case& c : cases) {
        SCOPED_TRACE(c.number);
        ASSERT_EQ(local_flags() & editor_off, editor_off);
        const pid_t child = start([&c] {
            if (c.own_handler) ::signal(c.number, exit_seven);
            const terminal_restore_guard guard;
            if (!guard.active()) return 3;
            enter_editor_mode();
            ::raise(c.number);
            return 4;  // not reached: the signal ends the child
        });
        const int status = next_status(child);
        if (c.own_handler) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << status;
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.number) << status;
        }
        EXPECT_EQ(local_flags() & editor_off, editor_off);
    }
}

TEST_F(GuardedChild, StoppingRestoresTheTerminalAndContinuingTakesTheEditorsSettingsAgain) {
    const pid_t child = start([] {
        const terminal_restore_guard guard;
        enter_editor_mode();
        ::raise(SIGTSTP);  // stops here until continued
        termios now{};
        ::tcgetattr(STDIN_FILENO, &now);
        return (now.c_lflag & editor_off) == 0 ? 0 : 5;
    });
    const int stopped = next_status(child);
    ASSERT_TRUE(WIFSTOPPED(stopped)) << stopped;
    EXPECT_EQ(local_flags() & editor_off, editor_off);
    ::kill(child, SIGCONT);
    const int ended = next_status(child);
    EXPECT_TRUE(WIFEXITED(ended) && WEXITSTATUS(ended) == 0) << ended;
}

// The routes last as long as the guard; an ignored signal is never routed.
TEST_F(GuardedChild, IgnoredSignalsStayIgnoredAndTheEarlierHandlersComeBack) {
    const pid_t child = start([] {
        ::signal(SIGINT, SIG_IGN);
        ::signal(SIGTERM, exit_seven);
        struct sigaction during_int {};
        struct sigaction during_term {};
        {
            const terminal_restore_guard guard;
            ::sigaction(SIGINT, nullptr, &during_int);
            ::sigaction(SIGTERM, nullptr, &during_term);
        }
        struct sigaction after_term {};
        ::sigaction(SIGTERM, nullptr, &after_term);
        if (during_int.sa_handler != SIG_IGN) return 1;
        if (during_term.sa_handler == exit_seven) return 2;
        if (after_term.sa_handler != exit_seven) return 3;
        return 0;
    });
    const int status = next_status(child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(TerminalRestoreGuard, DoesNothingWithoutATerminal) {
    struct sigaction before {};
    ::sigaction(SIGTERM, nullptr, &before);
    const int saved_input = ::dup(STDIN_FILENO);
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    ::dup2(pipe_ends[0], STDIN_FILENO);
    {
        const terminal_restore_guard guard;
        EXPECT_FALSE(guard.active());
        struct sigaction during {};
        ::sigaction(SIGTERM, nullptr, &during);
        EXPECT_EQ(during.sa_handler, before.sa_handler);
    }
    ::dup2(saved_input, STDIN_FILENO);
    ::close(saved_input);
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
}

}  // namespace
