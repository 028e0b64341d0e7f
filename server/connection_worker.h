// The workers of a server run: each takes completions from the run's
// completion port and carries its connection one step further (receive,
// login, command, answer, close) until it takes a quit completion.
//
// One connection, one step at a time: after a receive, every whole frame
// held is handled in order, one at a time: a frame that gets an answer is
// answered, and the next frame is looked at only when that answer has been
// sent. Before the login the frame cap is the login size, after it the
// configured command cap; an oversize frame or a logout closes the
// connection without an answer.
// Thread safety: any number of workers run at once; each connection is
// touched by the one worker holding its completion; the database and the
// throttle take their own locks; the users map is only read.
#pragma once

#include <cstdint>

#include "engine/database.h"
#include "platform/completion_port.h"
#include "server/connection_registry.h"
#include "server/login_throttle.h"
#include "storage/server_maps.h"

namespace orin::server {

// What the workers of one run share; every member outlives the workers.
struct server_context {
    platform::completion_port& port;
    connection_registry& registry;
    db::nosql::nosql_db::database& database;
    login_throttle& throttle;
    const orin::adt::users_map& users_map;
    std::uint32_t max_frame_bytes;  // cap on a command payload
};

// The body of each worker thread; returns on a quit completion.
void iocp_worker(server_context& server);

// Starts a new connection's first receive. false: it could not be posted;
// `error` holds its errno and the connection is closed and freed.
bool start_connection(server_context& server, connection_context& connection, int& error);

}  // namespace orin::server
