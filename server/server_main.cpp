#include "server/server_main.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "logkit/logkit.h"
#include "platform/console_relay.h"
#include "platform/signal_routes.h"
#include "server/server_log.h"
#include "server/server_start.h"
#include "server/service_mode.h"

namespace orin::server {

namespace {

// The console's queue: thousands of ordinary lines, and room for a long one.
constexpr std::size_t console_queue_bytes = 1024 * 1024;
// How long the end of the process waits for a console that is slow to read.
constexpr std::chrono::milliseconds console_drain_limit(500);

void report_dropped_console_lines(std::uint64_t dropped) {
    log_warn("the console did not read its output: %llu lines were dropped\n",
             static_cast<unsigned long long>(dropped));
}

// From here on no thread waits on the console to print (a console that
// stops reading or goes away must not stop the server); false when the
// output could not be relayed and goes to the console directly.
bool relay_console_output() {
    platform::ignore_broken_pipe_signal();
    return platform::start_console_relay(console_queue_bytes, report_dropped_console_lines);
}

// Gives the console a moment for what is still queued, and logs what it
// never got: the lines dropped on the way and those it has not read by now,
// which are lost when the process ends.
void finish_console_output() {
    std::fflush(nullptr);
    platform::console_relay* relay = platform::standard_output_relay();
    if (relay == nullptr) return;
    if (!relay->drain(console_drain_limit)) log_warn("the console did not read the last of its output\n");
    const std::uint64_t not_shown = relay->lines_not_shown();
    if (not_shown > 0) report_dropped_console_lines(not_shown);
}

void print_usage() {
    std::fputs("usage: --hide         run and hide window.\n"
               "       --help\t\t\t\t  show this help.\n"
               "       --as_service   run as windows service(install first).\n",
               stdout);
}

}  // namespace

int server_main(int argc, char** argv) {
    // Operator messages appear as they are written, also through a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const bool relayed = relay_console_output();
    start_server_log();
    if (!relayed) log_warn("console output is not relayed: a console that stops reading can hold up the server\n");
    int code = 0;
    if (argc == 2 && std::strcmp(argv[1], "--as_service") == 0) {
        code = run_as_service(argc, argv);
    } else if (argc == 2 && std::strcmp(argv[1], "--hide") != 0) {
        print_usage();
    } else {
        code = start_server(true);
    }
    finish_console_output();
    return code;
}

}  // namespace orin::server
