#include "server/server_handlers.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <exception>

#include "logkit/logkit.h"
#include "platform/fault_log.h"
#include "platform/fault_signals.h"
#include "platform/signal_routes.h"
#include "server/server_process.h"
#include "server/service_mode.h"

namespace orin::server {

namespace {

// Stops the server, reports stopped and lets the main thread end the process.
void stop_and_end() {
    server_process& server = the_server();
    server.stop_server();
    report_service_stopped();
    server.control.request_process_end(0);
}

// A warning's level as the logging library writes it.
constexpr const char* warn_level = "\x1b[33;40mwarn\x1b[0m";

// Runs inside the fault signal's handler: async-signal-safe calls only.
void on_fault(int signal_number) {
    platform::append_fault_line(warn_level, "catch signal: ", signal_number, ", abnormal.\n");
}

void on_hangup(int) { server_on_console_ctrl(console_close_event); }

extern "C" void on_exit_handler() { server_on_exit(); }

}  // namespace

void install_server_handlers(bool service_mode) {
    platform::route_signal(SIGINT, server_on_sigint);
    if (!service_mode) platform::route_signal(SIGTERM, server_on_signal);
    platform::route_signal(SIGHUP, on_hangup);
    platform::install_fault_handler(on_fault);
    std::set_terminate(server_on_terminate);
    std::atexit(on_exit_handler);
}

void server_on_exit() {
    // Signals that arrive from here on must not reach objects that the
    // process's end destroys.
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2}) {
        platform::route_signal(signal_number, nullptr);
    }
    log_note("will be exit!\n");
    const bool stopped = the_server().stop_server();
    log_note("exit successful!\n");
    if (!stopped) {
        std::fflush(nullptr);
        ::_exit(0);
    }
}

void server_on_sigint(int) {
    log_note("want to exit by ctrl-c\n");
    stop_and_end();
}

void server_on_signal(int signal_number) {
    log_warn("catch signal: %d, abnormal.\n", signal_number);
    stop_and_end();
}

void server_on_console_ctrl(int event) {
    log_warn("catch by ctrl_handler %d\n", event);
    stop_and_end();
}

void server_on_terminate() {
    log_warn("at_terminate!\n");
    std::abort();
}

}  // namespace orin::server
