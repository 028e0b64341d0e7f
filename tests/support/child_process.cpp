/*
 * Runs test programs as child processes over two pipes, one feeding standard input and one
 * collecting standard output. The argument vectors are built before fork, so the child side only
 * rewires descriptors, changes directory and calls execve. run_process writes all of its input and
 * reads all output in a single poll loop, then reaps the child. running_process keeps the pid and
 * both pipe ends, so a test can read until some text appears, send signals, and end with finish or
 * wait_without_reading. Both of those reap the child and set the pid to -1, which leaves the
 * destructor nothing to do.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "tests/support/child_arguments.h"
#include "tests/support/descriptor_io.h"

// The test's own environment, which arguments_of appends after the extra entries.
extern char** environ;

namespace vyr_test {

namespace {

// Child side: only calls that are safe after fork; never returns.
[[noreturn]] void exec_child(const char* program, char* const* argv, char* const* envp, const char* working_dir,
                             int stdin_read, int stdout_write) {
    ::dup2(stdin_read, STDIN_FILENO);
    ::dup2(stdout_write, STDOUT_FILENO);
    ::close(stdin_read);
    ::close(stdout_write);
    // Exit code 126 marks a failed chdir and 127 a failed execve; the parent reads either back as
    // result.exit_code.
    if (::chdir(working_dir) != 0) ::_exit(126);
    ::execve(program, argv, envp);
    ::_exit(127);
}

// Feeds input and drains output at the same time, so that neither pipe can
// fill up and stall the child.
void pump(int to_child, int from_child, const std::string& input, std::string& output) {
    std::size_t sent = 0;
    // With no input, standard input is closed at once, so a child that reads it sees end of file
    // instead of waiting.
    if (input.empty()) {
        ::close(to_child);
        to_child = -1;
    }
    char chunk[65536];
    while (from_child >= 0) {
        pollfd fds[2] = {{from_child, POLLIN, 0}, {to_child, POLLOUT, 0}};
        const nfds_t count = to_child >= 0 ? 2 : 1;
        if (::poll(fds, count, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // Error and hangup also trigger a write. That write then fails and closes the input side,
        // and with SIGPIPE ignored it returns an error instead of ending the test.
        if (to_child >= 0 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
            const ssize_t wrote = ::write(to_child, input.data() + sent, input.size() - sent);
            if (wrote > 0) sent += static_cast<std::size_t>(wrote);
            if (wrote < 0 || sent == input.size()) {
                ::close(to_child);
                to_child = -1;
            }
        }
        if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            // The loop ends only when the child's output reaches end of file or a read fails for a
            // reason other than EINTR. A child that stops reading its input early ends only the
            // writing side.
            const ssize_t got = ::read(from_child, chunk, sizeof chunk);
            if (got > 0) {
                output.append(chunk, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                ::close(from_child);
                from_child = -1;
            }
        }
    }
    if (to_child >= 0) ::close(to_child);
}

// While it lives, a child that ends early cannot kill the test with SIGPIPE.
class sigpipe_ignored {
public:
    sigpipe_ignored() {
        // The previous disposition is saved so the destructor can restore it exactly.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, &previous_);
    }
    ~sigpipe_ignored() { ::sigaction(SIGPIPE, &previous_, nullptr); }
    sigpipe_ignored(const sigpipe_ignored&) = delete;
    sigpipe_ignored& operator=(const sigpipe_ignored&) = delete;

private:
    struct sigaction previous_ {};
};

void wait_for(pid_t child, process_result& result) {
    int status = 0;
    // Retries a wait that a signal interrupted. A normal exit fills exit_code and a killing signal
    // fills term_signal.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.term_signal = WTERMSIG(status);
}

}  // namespace

child_arguments arguments_of(const std::string& program, const std::vector<std::string>& args,
                             const std::vector<std::string>& extra_env) {
    child_arguments built;
    // The const_cast fits execve's char* const argv. These pointers stay valid only while program,
    // args and extra_env live unchanged.
    built.argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) built.argv.push_back(const_cast<char*>(arg.c_str()));
    built.argv.push_back(nullptr);
    for (const std::string& entry : extra_env) built.envp.push_back(const_cast<char*>(entry.c_str()));
    for (char** entry = environ; *entry != nullptr; ++entry) built.envp.push_back(*entry);
    built.envp.push_back(nullptr);
    return built;
}

process_result run_process(const std::string& program, const std::vector<std::string>& args,
                           const std::string& working_dir, const std::string& input,
                           const std::vector<std::string>& extra_env) {
    process_result result;
    child_arguments built = arguments_of(program, args, extra_env);
    int stdin_pipe[2];
    int stdout_pipe[2];
    // O_CLOEXEC keeps the pipe ends out of the program the child execs. dup2 gives the child's
    // standard descriptors no such flag, so only those two survive exec.
    if (::pipe2(stdin_pipe, O_CLOEXEC) != 0 || ::pipe2(stdout_pipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return result;
    }
    const sigpipe_ignored quiet;
    const pid_t child = ::fork();
    if (child == 0) {
        exec_child(program.c_str(), built.argv.data(), built.envp.data(), working_dir.c_str(), stdin_pipe[0],
                   stdout_pipe[1]);
    }
    ::close(stdin_pipe[0]);
    ::close(stdout_pipe[1]);
    if (child < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        ::close(stdin_pipe[1]);
        ::close(stdout_pipe[0]);
        return result;
    }
    // pump sees end of file only because the parent's copy of the output write end was closed
    // above. The child is reaped once its output closes.
    pump(stdin_pipe[1], stdout_pipe[0], input, result.output);
    wait_for(child, result);
    return result;
}

running_process::running_process(const std::string& program, const std::string& working_dir,
                                 const std::vector<std::string>& args, const std::vector<std::string>& extra_env) {
    child_arguments built = arguments_of(program, args, extra_env);
    int stdin_pipe[2];
    int stdout_pipe[2];
    if (::pipe2(stdin_pipe, O_CLOEXEC) != 0 || ::pipe2(stdout_pipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        exec_child(program.c_str(), built.argv.data(), built.envp.data(), working_dir.c_str(), stdin_pipe[0],
                   stdout_pipe[1]);
    }
    ::close(stdin_pipe[0]);
    ::close(stdout_pipe[1]);
    if (child < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        ::close(stdin_pipe[1]);
        ::close(stdout_pipe[0]);
        return;
    }
    pid_ = child;
    to_child_ = stdin_pipe[1];
    from_child_ = stdout_pipe[0];
}

running_process::~running_process() {
    // A child that was finished or waited for has pid -1. Otherwise it is killed, and finish
    // closes the pipes and reaps it.
    if (pid_ < 0) return;
    ::kill(pid_, SIGKILL);
    finish();
}

bool running_process::read_more(long long deadline_ms) {
    if (from_child_ < 0) return false;
    // End of file closes the output descriptor, so later calls answer false at once.
    switch (read_piece(from_child_, deadline_ms, output_)) {
        case piece_read::read: return true;
        case piece_read::timed_out: return false;
        case piece_read::closed: break;
    }
    close_output();
    return false;
}

bool running_process::read_until(const std::string& text, int timeout_ms) {
    return read_until_any({text}, timeout_ms);
}

bool running_process::read_until_any(const std::vector<std::string>& texts, int timeout_ms) {
    const auto seen = [&] {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& text) { return output_.find(text) != std::string::npos; });
    };
    // One deadline covers all the reads, and the whole collected output is searched each time.
    // Text split across two reads, or read by an earlier call, still counts.
    const long long deadline = now_ms() + timeout_ms;
    while (!seen()) {
        if (!read_more(deadline)) return seen();
    }
    return true;
}

bool running_process::write_input(const std::string& bytes) {
    // Once finish has closed the input, only an empty write reports success.
    const sigpipe_ignored quiet;
    return to_child_ >= 0 ? write_fully(to_child_, bytes) : bytes.empty();
}

void running_process::send_signal(int signal_number) {
    // Skipped once the child has been reaped, since its pid may then belong to another process.
    if (pid_ >= 0) ::kill(pid_, signal_number);
}

void running_process::close_output() {
    if (from_child_ >= 0) ::close(from_child_);
    from_child_ = -1;
}

process_result running_process::wait_without_reading(int timeout_ms) {
    process_result result;
    const long long deadline = now_ms() + timeout_ms;
    int status = 0;
    pid_t ended = 0;
    // Polls for the exit every 10 ms and reads nothing meanwhile, so output_ holds only what
    // earlier reads collected.
    while (pid_ >= 0 && (ended = ::waitpid(pid_, &status, WNOHANG)) == 0 && now_ms() < deadline) {
        ::usleep(10000);
    }
    if (pid_ >= 0 && ended == 0) {
        ADD_FAILURE() << "child did not end within " << timeout_ms << " ms";
        ::kill(pid_, SIGKILL);
        wait_for(pid_, result);
    } else if (ended == pid_) {
        if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) result.term_signal = WTERMSIG(status);
    }
    pid_ = -1;
    close_output();
    result.output = output_;
    return result;
}

process_result running_process::finish(int timeout_ms) {
    process_result result;
    // Closing the input first lets a child that reads to end of file finish.
    if (to_child_ >= 0) ::close(to_child_);
    to_child_ = -1;
    const long long deadline = now_ms() + timeout_ms;
    while (read_more(deadline)) {
    }
    if (from_child_ >= 0) {
        // The output is still open after the time limit: the child hangs.
        ADD_FAILURE() << "child did not end within " << timeout_ms << " ms";
        if (pid_ >= 0) ::kill(pid_, SIGKILL);
        // After the kill, the output is drained with a 10 s limit per piece, so the pipe closes
        // and the child can be reaped.
        while (read_more(now_ms() + 10000)) {
        }
    }
    if (pid_ >= 0) wait_for(pid_, result);
    pid_ = -1;
    result.output = output_;
    return result;
}

process_result signal_when_ready(const std::string& program, const std::string& working_dir,
                                 const std::string& ready, int signal_number) {
    running_process child(program, working_dir);
    // The signal is sent only after the ready text has been seen; finish then collects the rest of
    // the output and the exit status.
    EXPECT_TRUE(child.read_until(ready)) << program << " never wrote " << ready;
    child.send_signal(signal_number);
    return child.finish();
}

std::string make_temp_folder() {
    std::string pattern = std::string(::testing::TempDir()) + "vyr_e2e_XXXXXX";
    // mkdtemp replaces the trailing XXXXXX in place, so the string's own buffer ends up holding
    // the created folder's name. On failure an empty path is returned.
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
        return std::string();
    }
    return pattern;
}

}  // namespace vyr_test
