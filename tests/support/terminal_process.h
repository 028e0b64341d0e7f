// Runs a real program of the build on a pseudo-terminal, as a user at a
// terminal runs it: standard input, output and error are the terminal's;
// the test types keys into it and reads what the program draws. Every wait
// is bounded: a program that stays silent or does not end fails the test
// instead of hanging it. Not copyable; a child still running when the
// object dies is killed and reaped.
#pragma once

#include <termios.h>

#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace vyr_test {

// What common keys send on an xterm.
namespace keys {
inline const std::string left = "\x1b[D";
inline const std::string up = "\x1b[A";
inline const std::string enter = "\r";
inline const std::string ctrl_c = "\x03";
inline const std::string ctrl_d = "\x04";

// `key` pressed `times` times.
inline std::string repeated(const std::string& key, int times) {
    std::string pressed;
    for (int i = 0; i < times; ++i) pressed += key;
    return pressed;
}
}  // namespace keys

class terminal_process {
public:
    // Starts `program` with `args` (argv[1..]) in `working_dir` on a new
    // terminal of 50 rows and 200 columns, in a session of its own, with
    // TERM=xterm and the `extra_env` entries ("NAME=value") added to the
    // test's environment; fails the calling test when it cannot be started.
    terminal_process(const std::string& program, const std::string& working_dir,
                     const std::vector<std::string>& args = {}, const std::vector<std::string>& extra_env = {});
    ~terminal_process();
    terminal_process(const terminal_process&) = delete;
    terminal_process& operator=(const terminal_process&) = delete;

    // Types `keys` into the terminal; false when it is gone.
    bool type(const std::string& keys);
    // Reads the terminal's output until `text` shows after the text the
    // last successful call found (from the start, the first time), the
    // program ends or `timeout_ms` pass; true iff the text was seen.
    bool read_until(const std::string& text, int timeout_ms = 20000);
    // Reads until `prompt` shows (as read_until) and waits until the
    // program's line editor holds the terminal (line buffering off), so
    // that keys typed next reach the editor rather than the terminal's own
    // line handling between two reads. true iff both happened in time.
    bool await_prompt(const std::string& prompt, int timeout_ms = 20000);
    // Types `keys`, then reads until `answer` shows and awaits the next
    // `prompt`; true iff all happened in time.
    bool type_and_answer(const std::string& keys, const std::string& answer, const std::string& prompt,
                         int timeout_ms = 20000);
    // Everything the program wrote to the terminal so far (with the
    // terminal's own echo and line-end translation).
    const std::string& output() const { return output_; }
    // The terminal's current settings; false when they cannot be read.
    bool settings(termios& out) const;
    // Sends a signal to the program.
    void send_signal(int signal_number);
    // Reads the rest of the output until the program has ended, and waits
    // for it; after `timeout_ms` it is killed (the result then shows
    // SIGKILL) and the test fails. The terminal stays open, so settings()
    // still answers what the program left.
    process_result finish(int timeout_ms = 20000);

private:
    // Reads one piece of output, waiting until `deadline_ms` on the
    // monotonic clock; false once the program's side has closed or the time is up.
    bool read_more(long long deadline_ms);

    int pid_ = -1;
    int terminal_ = -1;  // the controlling side
    bool closed_ = false;
    std::string output_;
    std::size_t searched_from_ = 0;  // where the last text found ended
};

}  // namespace vyr_test
