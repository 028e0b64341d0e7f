/*
 * Starts a program on a pseudo-terminal through forkpty and drives it the way a user at a keyboard
 * would. type writes keys to the controlling side. read_more appends each piece of output to
 * output_ until a deadline, and sets closed_ once the program's side is gone. read_until searches
 * output_ from searched_from_, so consecutive calls find successive occurrences in order.
 * await_prompt then also polls the terminal's ICANON flag, while finish drains the rest, kills the
 * program on timeout and reaps it. The descriptor stays open until destruction, so settings()
 * still answers after finish.
 */
#include "tests/support/terminal_process.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "tests/support/child_arguments.h"
#include "tests/support/descriptor_io.h"

namespace vyr_test {

terminal_process::terminal_process(const std::string& program, const std::string& working_dir,
                                   const std::vector<std::string>& args, const std::vector<std::string>& extra_env) {
    std::vector<std::string> environment = extra_env;
    environment.push_back("TERM=xterm");  // after the caller's entries, which win
    // The argv and envp arrays are built before the fork, so the child only has to call chdir,
    // execve and _exit.
    const child_arguments built = arguments_of(program, args, environment);
    winsize size{};
    size.ws_row = 50;
    size.ws_col = 200;
    int terminal = -1;
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, &size);
    if (child == 0) {
        // The child: only calls that are safe after fork.
        if (::chdir(working_dir.c_str()) != 0) ::_exit(126);
        ::execve(program.c_str(), built.argv.data(), built.envp.data());
        ::_exit(127);
    }
    // On failure pid_ and terminal_ stay -1, so later reads fail at once, send_signal does
    // nothing, and the destructor has nothing to clean up.
    if (child < 0) {
        ADD_FAILURE() << "forkpty: " << std::strerror(errno);
        return;
    }
    pid_ = child;
    terminal_ = terminal;
}

terminal_process::~terminal_process() {
    if (pid_ >= 0) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        // waitpid is retried only while a signal interrupts it; any other error ends the loop.
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (terminal_ >= 0) ::close(terminal_);
}

bool terminal_process::type(const std::string& keys) {
    // Without a terminal, typing nothing still counts as success, while any keys fail.
    return terminal_ >= 0 ? write_fully(terminal_, keys) : keys.empty();
}

bool terminal_process::read_more(long long deadline_ms) {
    if (terminal_ < 0 || closed_) return false;
    const piece_read got = read_piece(terminal_, deadline_ms, output_);
    closed_ = got == piece_read::closed;  // EIO: no process holds the terminal any more
    // A timeout leaves closed_ false and answers false; only a piece actually read answers true.
    return got == piece_read::read;
}

bool terminal_process::read_until(const std::string& text, int timeout_ms) {
    const long long deadline = now_ms() + timeout_ms;
    // Searching resumes where the last match ended. For example, with output "> a\n> " and
    // searched_from_ 0, the text "> " is found at 0 and searched_from_ becomes 2; the next call
    // finds the second prompt at 4 and moves searched_from_ to 6.
    std::size_t found = output_.find(text, searched_from_);
    while (found == std::string::npos && read_more(deadline)) found = output_.find(text, searched_from_);
    // A failed search leaves searched_from_ unchanged, so a later call can still find the text in
    // output that arrives afterwards.
    if (found == std::string::npos) return false;
    searched_from_ = found + text.size();
    return true;
}

bool terminal_process::await_prompt(const std::string& prompt, int timeout_ms) {
    // The deadline is taken before read_until starts its own timeout. The ICANON poll therefore
    // gets only what is left, and the whole call stays within about timeout_ms.
    const long long deadline = now_ms() + timeout_ms;
    if (!read_until(prompt, timeout_ms)) return false;
    termios now{};
    // Polls once per millisecond until ICANON is off. If the settings cannot be read, the loop
    // ends and the call answers true.
    while (settings(now) && (now.c_lflag & ICANON) != 0) {
        if (now_ms() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool terminal_process::type_and_answer(const std::string& keys, const std::string& answer, const std::string& prompt,
                                       int timeout_ms) {
    // Each step runs only if the one before succeeded, so the answer is searched for only after
    // the keys were written.
    return type(keys) && read_until(answer, timeout_ms) && await_prompt(prompt, timeout_ms);
}

bool terminal_process::settings(termios& out) const { return terminal_ >= 0 && ::tcgetattr(terminal_, &out) == 0; }

void terminal_process::send_signal(int signal_number) {
    if (pid_ >= 0) ::kill(pid_, signal_number);
}

process_result terminal_process::finish(int timeout_ms) {
    process_result result;
    const long long deadline = now_ms() + timeout_ms;
    // Every read_more waits until the same deadline, so draining the output takes at most
    // timeout_ms in total.
    while (read_more(deadline)) {
    }
    // A program still holding the terminal at the deadline is killed, so the waitpid below cannot
    // block, and its status then shows SIGKILL.
    if (pid_ >= 0 && !closed_) {
        ADD_FAILURE() << "the program did not end within " << timeout_ms << " ms";
        ::kill(pid_, SIGKILL);
    }
    if (pid_ >= 0) {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        // Only the field that matches how the child ended is set; the other keeps its default from
        // process_result.
        if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) result.term_signal = WTERMSIG(status);
    }
    // Clearing pid_ keeps the destructor from killing or waiting for the child that was already
    // reaped; terminal_ stays open.
    pid_ = -1;
    result.output = output_;
    return result;
}

}  // namespace vyr_test
