// Process handlers shared by vyr_local and the embedded library: SIGINT ends
// the process with code 0 after "ctrl-c "; SIGTERM, SIGHUP (the terminal
// closing), SIGSEGV, SIGABRT and SIGILL end it with code -1 (255) after
// "catch signal: N, abnormal."; both then print "exit!" as the exit handler
// does. The signal handlers only write(2) and _exit(2), the calls that are
// safe inside a handler; stdio buffers of the process are not flushed, so
// callers keep standard output flushed while they wait.
// install/restore are not thread-safe: call them at start-up and unload.
#pragma once

namespace orin::console {

// Installs the handlers, remembering the ones they replace.
void install_console_handlers();

// Puts back the handlers that install_console_handlers replaced (for a
// library about to be unloaded); does nothing when none were installed.
void restore_console_handlers();

// Signal handlers, as installed.
extern "C" void local_on_sigint(int signal_number);
extern "C" void local_on_signal(int signal_number);

// The exit handler: prints "exit!\n" on standard output.
extern "C" void local_on_exit();

}  // namespace orin::console
