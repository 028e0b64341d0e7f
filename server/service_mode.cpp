/*
 * Turns service-host controls into server_control requests and reports each transition through one
 * status record, which the control handler and service_main share under status_lock. Each pending
 * state is reported again with a rising checkpoint while a bounded wait on server_control polls
 * for the target state; then the final state is reported. service_main registers the handler
 * before starting the server and then blocks until the exit flag rises.
 */
#include "server/service_mode.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <mutex>

#include "logkit/logkit.h"
#include "platform/process_path.h"
#include "platform/service_host.h"
#include "server/server_process.h"
#include "server/server_start.h"

namespace orin::server {

namespace {

using platform::service_state;
using std::chrono::milliseconds;

constexpr std::uint32_t controls_first_running = 7;  // stop, pause and continue, shutdown
constexpr std::uint32_t controls_after_pause = 15;   // the same and parameter change

std::mutex status_lock;
platform::service_status status;
// Stays null until service_main registers; until then report only updates the record and sends
// nothing.
platform::service_status_handle* status_handle = nullptr;

const char* state_name(service_state state) {
    switch (state) {
        case service_state::stopped: return "stopped";
        case service_state::start_pending: return "start pending";
        case service_state::stop_pending: return "stop pending";
        case service_state::running: return "running";
        case service_state::continue_pending: return "continue pending";
        case service_state::pause_pending: return "pause pending";
        case service_state::paused: return "paused";
    }
    return "unknown";
}

// Sets the record's state fields and reports it.
void report(service_state state, std::uint32_t controls, std::uint32_t checkpoint, std::uint32_t wait_hint) {
    std::lock_guard<std::mutex> hold(status_lock);
    status.current_state = state;
    status.controls_accepted = controls;
    status.checkpoint = checkpoint;
    status.wait_hint = wait_hint;
    if (status_handle == nullptr) return;
    log_note("service status: %s, checkpoint %u, wait hint %u ms\n", state_name(state), checkpoint, wait_hint);
    if (!platform::set_service_status(status_handle, status)) {
        log_warn("service status could not be sent to the service manager\n");
    }
}

std::uint32_t current_controls() {
    std::lock_guard<std::mutex> hold(status_lock);
    return status.controls_accepted;
}

// Stop, shutdown and preshutdown: the server is asked to exit (which also
// ends a pause or a start-up still under way) and the stop is reported as
// pending until the server thread has ended.
void stop_service(milliseconds step) {
    server_process& server = the_server();
    server.control.request_exit();
    // The checkpoint runs 1, 2, 3 … while a run still accepts; the wait hint is the step, 100 ms
    // for stop and 1 ms for shutdown.
    std::uint32_t checkpoint = 0;
    const std::uint32_t hint = static_cast<std::uint32_t>(step.count());
    while (server.control.accepting()) {
        report(service_state::stop_pending, current_controls(), ++checkpoint, hint);
        server.control.wait_run_ended(step);
    }
    // Once no run accepts, stop_server joins the thread, and only then is stopped reported.
    server.stop_server();
    report(service_state::stopped, 0, 0, 0);
}

void pause_service() {
    server_process& server = the_server();
    server.control.request_pause();
    std::uint32_t checkpoint = 0;
    // Each 100 ms without the run's end reports pause pending with the next checkpoint; paused
    // then accepts 15 (parameter change added) instead of 7.
    while (!server.control.wait_run_ended(milliseconds(100))) {
        report(service_state::pause_pending, current_controls(), ++checkpoint, 100);
    }
    report(service_state::paused, controls_after_pause, 0, 0);
}

void continue_service() {
    server_process& server = the_server();
    server.control.request_continue();
    std::uint32_t checkpoint = 0;
    // The loop also ends on the exit flag, so a stop during a continue does not keep it polling;
    // meanwhile the current state is reported unchanged with a new checkpoint.
    while (!server.control.wait_accepting(milliseconds(100)) && !server.control.exit_flag()) {
        service_state unchanged;
        {
            std::lock_guard<std::mutex> hold(status_lock);
            unchanged = status.current_state;
        }
        report(unchanged, current_controls(), ++checkpoint, 100);
    }
    report(service_state::running, controls_after_pause, 0, 0);
}

}  // namespace

void service_ctrl_handler(std::uint32_t control) {
    switch (control) {
        // Stop polls in 100 ms steps; shutdown and preshutdown poll in 1 ms steps and report 1 ms
        // hints.
        case platform::service_control_stop: return stop_service(milliseconds(100));
        case platform::service_control_shutdown:
        case platform::service_control_preshutdown: return stop_service(milliseconds(1));
        case platform::service_control_pause: return pause_service();
        case platform::service_control_continue: return continue_service();
        // Every other control code is ignored.
        default: return;
    }
}

void service_main(int, char**) {
    const std::string folder = platform::executable_folder();
    // A failure is only printed; the service still starts from the current folder.
    if (folder.empty() || !platform::change_current_folder(folder)) {
        std::printf("cannot make the executable's folder the current folder: %s\n", folder.c_str());
    }
    // The handler comes first, so that a stop during the start is not lost.
    platform::service_status_handle* handle = platform::register_service_handler(service_name, service_ctrl_handler);
    {
        std::lock_guard<std::mutex> hold(status_lock);
        status_handle = handle;
    }
    start_server(false);
    // Without a status handle nothing can be reported, so service_main returns right after
    // start_server, which did not wait.
    if (handle == nullptr) return;
    server_process& server = the_server();
    std::uint32_t checkpoint = 0;
    // Every 10 ms until the first run accepts or an exit is requested, start pending goes out with
    // checkpoint 1, 2, … and a 1000 ms hint.
    while (!server.control.wait_accepting(milliseconds(10)) && !server.control.exit_flag()) {
        report(service_state::start_pending, 0, ++checkpoint, 1000);
    }
    // After a stop during the start, stop_service has already reported stopped, so running is not
    // reported over it.
    if (!server.control.exit_flag()) report(service_state::running, controls_first_running, 0, 0);
    server.control.wait_exit_flag();
}

int run_as_service(int argc, char** argv) {
    if (!platform::run_service_dispatcher(service_name, service_main, argc, argv)) {
        std::printf("dispatch failed with err: %d\n", errno);
        return -1;
    }
    return 0;
}

// Shares report's lock; sends nothing until service_main has a status handle.
void report_service_stopped() { report(service_state::stopped, 0, 0, 0); }

}  // namespace orin::server
