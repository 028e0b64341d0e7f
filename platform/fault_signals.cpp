/*
 * One handler serves SIGSEGV, SIGABRT and SIGILL: it stores the signal, arms an alarm, runs the
 * report and ends with _exit. If the report overruns, the SIGALRM handler exits with the same
 * code, read from the stored signal.
 */
#include "platform/fault_signals.h"

#include <signal.h>
#include <unistd.h>

#include <initializer_list>

namespace orin::platform {

namespace {

constexpr unsigned report_limit_seconds = 2;

fault_report installed_report = nullptr;
volatile sig_atomic_t fault_signal = 0;

extern "C" void on_report_timeout(int) { ::_exit(128 + fault_signal); }

extern "C" void on_fault(int signal_number) {
    // Stored before the alarm is armed, so the timeout handler exits with this signal's code.
    fault_signal = signal_number;
    ::alarm(report_limit_seconds);
    if (installed_report != nullptr) installed_report(signal_number);
    ::_exit(128 + signal_number);
}

void install(int signal_number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal_number, &action, nullptr);
}

}  // namespace

void install_fault_handler(fault_report report) {
    installed_report = report;
    install(SIGALRM, on_report_timeout);
    for (int signal_number : {SIGSEGV, SIGABRT, SIGILL}) install(signal_number, on_fault);
}

}  // namespace orin::platform
