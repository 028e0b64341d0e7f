#include "platform/terminal_restore_guard.h"

#include <pthread.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cassert>
#include <cerrno>

namespace orin::platform {

namespace {

void on_ending_signal(int number);
void on_stop_signal(int number);

struct guarded_signal {
    int number;
    void (*handler)(int);
    struct sigaction previous;   // the disposition before the guard, while routed
    volatile sig_atomic_t routed;  // the guard's handler is installed for it
};

// Written by the guard before its handlers are installed; the handlers only read them.
termios found_settings{};
std::array<guarded_signal, 5> guarded = {{
    {SIGINT, on_ending_signal, {}, 0},
    {SIGTERM, on_ending_signal, {}, 0},
    {SIGHUP, on_ending_signal, {}, 0},
    {SIGQUIT, on_ending_signal, {}, 0},
    {SIGTSTP, on_stop_signal, {}, 0},
}};
bool guard_lives = false;

guarded_signal& entry_of(int number) {
    for (guarded_signal& entry : guarded) {
        if (entry.number == number) return entry;
    }
    return guarded[0];  // not reached: the handlers are installed for these five only
}

bool is_ignored(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

// Only async-signal-safe calls: tcsetattr, sigaction, raise.
void on_ending_signal(int number) {
    const int saved_errno = errno;
    guarded_signal& entry = entry_of(number);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &found_settings);
    ::sigaction(number, &entry.previous, nullptr);
    entry.routed = 0;
    // Blocked while this handler runs: taken by the earlier disposition as
    // soon as it returns.
    ::raise(number);
    errno = saved_errno;
}

// Stops inside the handler, with the found settings in force, and takes
// the editor's settings up again once continued.
void on_stop_signal(int number) {
    const int saved_errno = errno;
    guarded_signal& entry = entry_of(number);
    termios editing{};
    const bool editing_known = ::tcgetattr(STDIN_FILENO, &editing) == 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &found_settings);
    struct sigaction guard_action {};
    ::sigaction(number, &entry.previous, &guard_action);
    ::raise(number);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, number);
    sigset_t mask_before;
    ::pthread_sigmask(SIG_UNBLOCK, &stop, &mask_before);  // the default action stops the process here
    ::pthread_sigmask(SIG_SETMASK, &mask_before, nullptr);
    ::sigaction(number, &guard_action, nullptr);
    if (editing_known) ::tcsetattr(STDIN_FILENO, TCSANOW, &editing);
    errno = saved_errno;
}

}  // namespace

terminal_restore_guard::terminal_restore_guard() {
    assert(!guard_lives);
    if (::tcgetattr(STDIN_FILENO, &found_settings) != 0) return;
    for (guarded_signal& entry : guarded) {
        if (::sigaction(entry.number, nullptr, &entry.previous) != 0 || is_ignored(entry.previous)) continue;
        struct sigaction action {};
        action.sa_handler = entry.handler;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        if (::sigaction(entry.number, &action, nullptr) == 0) entry.routed = 1;
    }
    guard_lives = true;
    active_ = true;
}

terminal_restore_guard::~terminal_restore_guard() {
    if (!active_) return;
    for (guarded_signal& entry : guarded) {
        if (entry.routed == 0) continue;
        ::sigaction(entry.number, &entry.previous, nullptr);
        entry.routed = 0;
    }
    guard_lives = false;
}

}  // namespace orin::platform
