// server_control: the state that the server thread shares with the code
// that stops, pauses and continues it (signal handlers, service control)
// and with the main thread, which waits for the end of the process.
//
//   exit_flag, paused_flag  raised by stop and pause requests;
//   listen_socket           the listener of the run that is accepting, so
//                           that a request can shut it down (which wakes
//                           the blocked accept);
//   accepting               from the moment a run publishes its listener
//                           until that run has closed its connections and
//                           joined its workers ("listen_socket is not -1");
//   phase                   where the server thread is.
// Every wait here ends as soon as a request that concerns it arrives, so a
// stop never waits out a retry delay or a pause.
// Thread safety: every member may be called from any thread; one mutex and
// one condition variable guard it all. The listener is shut down and
// closed only under the mutex, so its number is never used after its close.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/socket.h"

namespace orin::server {

enum class server_phase {
    not_started,  // no server thread yet
    starting,     // the thread starts and builds the database
    scripting,    // running "init.qdr", which cannot be interrupted
    serving,      // runs, retries or pauses
    ended,        // the database is freed; the thread is about to return
};

class server_control {
public:
    server_control() = default;
    server_control(const server_control&) = delete;
    server_control& operator=(const server_control&) = delete;

    // ---- requests (any thread) ----
    // Raises exit_flag, shuts the listener down and wakes every wait.
    void request_exit();
    // Raises paused_flag and shuts the listener down.
    void request_pause();
    // Clears paused_flag and wakes the server thread.
    void request_continue();

    bool exit_flag() const;
    bool paused_flag() const;
    bool accepting() const;
    server_phase phase() const;

    // Waits up to `limit` for the current run to end (accepting false).
    // true iff it has ended.
    bool wait_run_ended(std::chrono::milliseconds limit);
    // Waits up to `limit` for a run to accept (accepting true), or for the
    // exit flag. true iff a run accepts.
    bool wait_accepting(std::chrono::milliseconds limit);
    // Waits until the exit flag is raised.
    void wait_exit_flag();
    // Waits until the server thread has ended, or until it runs its
    // start-up script, which cannot be interrupted. true iff it has ended.
    bool wait_server_ended();

    // ---- the server thread ----
    void enter_phase(server_phase phase);
    // Publishes the run's listener and marks the run accepting. false when
    // exit or pause has been requested: the run must not accept then.
    bool publish_listener(platform::socket_handle listener);
    // Unpublishes and closes the listener (accepting stays until end_run).
    void close_listener();
    // Marks the run ended (accepting false).
    void end_run();
    // Waits `delay`, ending early on an exit request. false iff exit was
    // requested.
    bool wait_retry(std::chrono::milliseconds delay);
    // Waits while paused_flag is raised and exit_flag is not.
    void wait_while_paused();

    // ---- the end of the process ----
    // Lets wait_process_end return with `code`, the process's exit code;
    // called once a handler has stopped the server. The first code stays.
    void request_process_end(int code);
    int wait_process_end();

private:
    mutable std::mutex lock_;
    std::condition_variable changed_;
    bool exit_flag_ = false;
    bool paused_flag_ = false;
    bool accepting_ = false;
    bool process_end_ = false;
    int process_exit_code_ = 0;
    server_phase phase_ = server_phase::not_started;
    platform::socket_handle listen_socket_ = platform::invalid_socket;
};

}  // namespace orin::server
