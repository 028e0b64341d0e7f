// Runs a real program of the build as a child process for end-to-end tests:
// standard input from a byte string, standard output captured (standard
// error passes through to the test's own), in a chosen working folder.
#pragma once

#include <string>
#include <vector>

namespace vyr_test {

struct process_result {
    int exit_code = -1;    // the exit status, or -1 when a signal ended it
    int term_signal = 0;   // the signal that ended it, or 0
    std::string output;    // everything written to standard output
};

// Starts `program` with `args` (argv[1..]) in `working_dir`, writes `input`
// to its standard input and closes it, collects its standard output until
// it closes, and waits for it. `extra_env` entries ("NAME=value") are added
// to the test's environment. Fails the calling test (and answers exit code
// -1) when the child cannot be started.
process_result run_process(const std::string& program, const std::vector<std::string>& args,
                           const std::string& working_dir, const std::string& input,
                           const std::vector<std::string>& extra_env = {});

// A child kept running while the test talks to it: its standard output is
// read on demand and its standard input stays open until finish(). Every
// wait is bounded: a child that stays silent or does not end fails the test
// instead of hanging it. Not copyable; a child still running when the
// object dies is killed and reaped.
class running_process {
public:
    // Starts `program` with `args` (argv[1..]) in `working_dir`, with the
    // `extra_env` entries ("NAME=value") added to the test's environment;
    // fails the calling test when it cannot be started.
    running_process(const std::string& program, const std::string& working_dir,
                    const std::vector<std::string>& args = {}, const std::vector<std::string>& extra_env = {});
    ~running_process();
    running_process(const running_process&) = delete;
    running_process& operator=(const running_process&) = delete;

    // Reads standard output until what was read holds `text`, the output
    // closes or `timeout_ms` pass; true iff the text was seen.
    bool read_until(const std::string& text, int timeout_ms = 60000);
    // As read_until, until the output holds any one of `texts`.
    bool read_until_any(const std::vector<std::string>& texts, int timeout_ms = 60000);
    // Everything read from standard output so far.
    const std::string& output() const { return output_; }
    // Writes `bytes` to the child's standard input; false when the child
    // closed it first. Small writes (a few lines) do not wait on the child.
    bool write_input(const std::string& bytes);
    // Sends a signal to the child.
    void send_signal(int signal_number);
    // The child's process id (-1 once it has been reaped).
    int pid() const { return pid_; }
    // Closes the test's end of the child's standard output: what the child
    // writes from now on meets a closed pipe.
    void close_output();
    // Waits for the child to end without reading its output, so a child
    // that waits on its output never ends; after `timeout_ms` the child is
    // killed and the test fails. The answer holds the output read before.
    process_result wait_without_reading(int timeout_ms);
    // Closes standard input, reads the rest of the output and waits for the
    // child to end; after `timeout_ms` the child is killed (the result then
    // shows SIGKILL). The answer holds all the output since the start.
    process_result finish(int timeout_ms = 60000);

private:
    // Reads one piece of output, waiting until `deadline_ms` on the
    // monotonic clock; false once the output has closed or the time is up.
    bool read_more(long long deadline_ms);

    int pid_ = -1;
    int to_child_ = -1;
    int from_child_ = -1;
    std::string output_;
};

// Starts `program` in `working_dir`, waits until its output holds `ready`
// (a prompt, say), sends it `signal_number` and answers how it ended, with
// all its output. Fails the calling test when `ready` never shows.
process_result signal_when_ready(const std::string& program, const std::string& working_dir,
                                 const std::string& ready, int signal_number);

// A new empty folder under the system's temporary folder; the caller removes it.
std::string make_temp_folder();

}  // namespace vyr_test
