/*
 * Installs one handler for each of six signals, keeping each replaced action in the same table so
 * restore can put it back, and defines the signal and exit handlers. The signal handlers build
 * their message in a stack buffer with hand-written digit and text copying instead of stdio. Each
 * writes its message with one console write and ends with _exit, so no stdio or atexit work runs
 * inside a handler.
 */
#include "console/console_handlers.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdio>

#include "platform/console.h"

namespace orin::console {

namespace {

struct handled_signal {
    int number;
    void (*handler)(int);
    struct sigaction previous;
};

// install fills each entry's previous field and restore reads it back; the handlers are installed
// in this order.
std::array<handled_signal, 6> handled = {{
    {SIGINT, local_on_sigint, {}},
    {SIGTERM, local_on_signal, {}},
    {SIGHUP, local_on_signal, {}},
    {SIGSEGV, local_on_signal, {}},
    {SIGABRT, local_on_signal, {}},
    {SIGILL, local_on_signal, {}},
}};
// Set by install and cleared by restore, so restore never hands the kernel the zero-filled
// previous actions.
bool installed = false;

constexpr char exit_text[] = "exit!\n";

// Appends the decimal text of value at `at`; only async-signal-safe work.
std::size_t put_decimal(char* out, std::size_t at, int value) {
    // 12 bytes hold the ten digits of any int magnitude; the sign is written straight into `out`.
    char digits[12];
    std::size_t count = 0;
    // Negating in unsigned arithmetic also covers the most negative int: 0u - 2147483648u is
    // 2147483648, which negating as int could not hold.
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    // The do-while writes "0" for zero. Digits are gathered least significant first and copied out
    // in reverse.
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) out[at++] = '-';
    while (count > 0) out[at++] = digits[--count];
    return at;
}

std::size_t put_text(char* out, std::size_t at, const char* text) {
    while (*text != '\0') out[at++] = *text++;
    return at;
}

}  // namespace

void install_console_handlers() {
    for (handled_signal& entry : handled) {
        // The action starts zeroed, so sa_flags is 0 and only the handler and an empty mask are
        // set.
        struct sigaction action {};
        action.sa_handler = entry.handler;
        sigemptyset(&action.sa_mask);
        sigaction(entry.number, &action, &entry.previous);
    }
    installed = true;
}

void restore_console_handlers() {
    if (!installed) return;
    for (handled_signal& entry : handled) sigaction(entry.number, &entry.previous, nullptr);
    installed = false;
}

extern "C" void local_on_sigint(int) {
    constexpr char text[] = "ctrl-c exit!\n";
    platform::write_console(text, sizeof text - 1);
    _exit(0);
}

extern "C" void local_on_signal(int signal_number) {
    // The longest message is 14 + 11 + 12 + 6 = 43 bytes, which fits in 64.
    char text[64];
    std::size_t length = put_text(text, 0, "catch signal: ");
    length = put_decimal(text, length, signal_number);
    length = put_text(text, length, ", abnormal.\n");
    length = put_text(text, length, exit_text);
    platform::write_console(text, length);
    _exit(255);  // the exit code -1 as the process reports it
}

extern "C" void local_on_exit() {
    std::fputs(exit_text, stdout);
    // The flush makes "exit!" appear before the process ends, whatever buffering standard output
    // has.
    std::fflush(stdout);
}

}  // namespace orin::console
