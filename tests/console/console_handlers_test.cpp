/*
 * Checks the console signal handlers by raising each signal in a forked child, since the handlers
 * end the process, and reading the child's standard output through a pipe along with its exit
 * code. SIGINT must exit with 0 and its own message, the other signals with 255 and a message
 * naming the number. The last test installs and restores in the test process itself and compares
 * SIGTERM's handler.
 */
#include "console/console_handlers.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

struct ended_child {
    int exit_code = -1;
    std::string output;
};

// Forks a child that installs the handlers and raises `signal_number`;
// answers its exit code and standard output.
ended_child raise_in_child(int signal_number) {
    // exit_code stays -1 when the child did not exit normally, for example when the signal killed
    // it.
    ended_child ended;
    int out[2];
    if (::pipe(out) != 0) {
        ADD_FAILURE() << "pipe";
        return ended;
    }
    // Flushing first keeps output buffered in the parent from being copied into the child and
    // showing up in the pipe.
    std::fflush(stdout);
    const pid_t child = ::fork();
    // In the child, standard output goes to the pipe before the handlers are installed; exit code
    // 99 would mean the handler returned.
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        orin::console::install_console_handlers();
        ::raise(signal_number);
        ::_exit(99);  // not reached when the handler ends the process
    }
    ::close(out[1]);
    // The parent's write end is closed just above, so read sees end of file once the child exits
    // instead of blocking.
    char chunk[256];
    ssize_t got = 0;
    while ((got = ::read(out[0], chunk, sizeof chunk)) > 0) ended.output.append(chunk, static_cast<std::size_t>(got));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status)) ended.exit_code = WEXITSTATUS(status);
    return ended;
}

TEST(ConsoleHandlers, InterruptEndsWithCodeZero) {
    const ended_child ended = raise_in_child(SIGINT);
    EXPECT_EQ(ended.exit_code, 0);
    EXPECT_EQ(ended.output, "ctrl-c exit!\n");
}

TEST(ConsoleHandlers, OtherSignalsEndAbnormally) {
    struct signal_case {
        int number;
        const char* output;
    };
    const signal_case cases[] = {
        {SIGTERM, "catch signal: 15, abnormal.\nexit!\n"},
        {SIGHUP, "catch signal: 1, abnormal.\nexit!\n"},
        {SIGABRT, "catch signal: 6, abnormal.\nexit!\n"},
        {SIGILL, "catch signal: 4, abnormal.\nexit!\n"},
        {SIGSEGV, "catch signal: 11, abnormal.\nexit!\n"},
    };
    for (const signal_case& c : cases) {
        SCOPED_TRACE(c.number);
        const ended_child ended = raise_in_child(c.number);
        EXPECT_EQ(ended.exit_code, 255);
        EXPECT_EQ(ended.output, c.output);
    }
}

TEST(ConsoleHandlers, RestorePutsThePreviousHandlersBack) {
    struct sigaction before {};
    ::sigaction(SIGTERM, nullptr, &before);
    orin::console::install_console_handlers();
    struct sigaction during {};
    ::sigaction(SIGTERM, nullptr, &during);
    EXPECT_EQ(during.sa_handler, &orin::console::local_on_signal);
    orin::console::restore_console_handlers();
    struct sigaction after {};
    ::sigaction(SIGTERM, nullptr, &after);
    // Restoring must bring back whatever handler was in place before, here the test process's own.
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
