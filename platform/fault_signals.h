// Fault signals (SIGSEGV, SIGABRT, SIGILL): a program reports the fault and
// ends with the exit code 128 + signal, never 0. The report runs inside the
// signal handler and may use async-signal-safe calls only (no lock, no
// allocation, no stdio: see fault_log.h); should it block all the same, an
// alarm ends the process the same way two seconds later.
// install_fault_handler is not thread-safe: call it once at start-up.
#pragma once

namespace orin::platform {

using fault_report = void (*)(int signal_number);

// Installs the handler for the three fault signals; `report` may be null.
void install_fault_handler(fault_report report);

}  // namespace orin::platform
