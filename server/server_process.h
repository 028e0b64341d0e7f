// The process-wide parts of vyr_server: its configuration, its login
// throttle, the control state shared with stop and service code, and the
// server thread, which owns the database. One per process (the_server()).
//
// The server thread builds the database and runs "init.qdr" once, then
// runs the server again and again (after a pause, or 200 ms after a failed
// run) until the exit flag is raised, and frees the database only after
// the last run has joined its workers.
// Thread safety: start_server_thread and stop_server may be called from any
// thread; config is written before the thread starts and only read after.
#pragma once

#include <mutex>
#include <thread>

#include "server/login_throttle.h"
#include "server/server_config.h"
#include "server/server_control.h"

namespace orin::server {

class server_process {
public:
    server_process() = default;
    server_process(const server_process&) = delete;
    server_process& operator=(const server_process&) = delete;

    server_control control;
    server_config config;
    login_throttle throttle{throttle_clock_now};

    // Starts the server thread. Throws std::system_error when it cannot.
    void start_server_thread();

    // Raises the exit flag and waits until the server thread has freed the
    // database and ended, then joins it. Returns at once when no thread
    // was started, and as soon as the thread runs the start-up script
    // (which cannot be interrupted; see server_handlers.h).
    // false: the thread runs its start-up script (nothing was joined).
    bool stop_server();

private:
    std::mutex stop_lock_;  // guards thread_: its start and its one join
    std::thread thread_;
};

server_process& the_server();

}  // namespace orin::server
