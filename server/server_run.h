// One run of the TCP server: listen on the configured port, start the
// completion port with its 16 workers, accept connections until the exit
// or pause flag is raised, then take everything down again in this order:
// close the listener, close every open connection, let the workers finish
// what they hold, post one quit completion per worker and join them. When
// run_server returns no worker runs and no connection of the run is open,
// so the database may be freed.
// Called by the server thread only (server_thread.h).
#pragma once

#include <cstdint>

#include "engine/database.h"
#include "server/login_throttle.h"
#include "server/server_config.h"
#include "server/server_control.h"

namespace orin::server {

inline constexpr int worker_count = 16;
inline constexpr int listen_backlog = 1024;
inline constexpr int socket_buffer_bytes = 512 * 1024;

// Everything a run uses that outlives it.
struct run_environment {
    server_control& control;
    const server_config& config;
    login_throttle& throttle;
    db::nosql::nosql_db::database& database;
};

// 0: the accept loop ended on the exit or pause flag. -1: the socket, bind,
// listen, the completion port or a worker thread failed (after its
// message); the server thread retries after a delay.
int run_server(run_environment& environment);

}  // namespace orin::server
