// Keeps the terminal usable while a line editor holds it in its own mode
// (no echo, no line buffering) during one read. While a guard lives:
// - a signal that may end the process (SIGINT, SIGTERM, SIGHUP, SIGQUIT)
//   first puts back the terminal settings the guard found, then goes to the
//   disposition that was in force before the guard (the program's handler or
//   the default action), so the program ends as it always did and the shell
//   gets back a terminal that echoes;
// - SIGTSTP (Ctrl-Z) puts those settings back while the process is stopped
//   and takes the editor's settings up again when it continues.
// A signal that was ignored stays ignored. Handlers are installed with
// SA_RESTART, so the interrupted read goes on.
// Not thread-safe: one guard at a time, made and destroyed on the thread
// that reads; the terminal is standard input's.
#pragma once

namespace orin::platform {

class terminal_restore_guard {
public:
    // Records standard input's terminal settings and routes the five signals
    // through the guard. Does nothing when standard input is no terminal.
    // requires: no other guard lives.
    terminal_restore_guard();
    // Puts the five signals' earlier dispositions back; the terminal's
    // settings are left as the editor left them.
    ~terminal_restore_guard();
    terminal_restore_guard(const terminal_restore_guard&) = delete;
    terminal_restore_guard& operator=(const terminal_restore_guard&) = delete;

    // True iff standard input is a terminal and the signals are routed.
    bool active() const { return active_; }

private:
    bool active_ = false;
};

}  // namespace orin::platform
