// connection_registry: the connections of one server run. It owns their
// contexts and sockets, so that the end of a run can close every open
// connection: shutdown_all() ends both directions of every socket, which
// completes each connection's outstanding operation with an end of stream
// or an error, and the worker owning it then removes it; wait_empty()
// returns once all are gone.
// Thread safety: every member may be called from any thread; one mutex
// guards the set, and sockets are shut down and closed only under it, so a
// socket number is never shut down after its close.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "server/connection_context.h"

namespace orin::server {

class connection_registry {
public:
    connection_registry() = default;
    // Closes and frees any connection still held.
    ~connection_registry();
    connection_registry(const connection_registry&) = delete;
    connection_registry& operator=(const connection_registry&) = delete;

    // Takes ownership of a new connection; answers it (valid until remove).
    connection_context& add(std::unique_ptr<connection_context> connection);

    // Shuts down and closes the connection's socket and frees the context.
    // requires: the caller owns the connection (no operation outstanding).
    void remove(connection_context& connection);

    // Shuts down every held socket (see above); the contexts stay.
    void shutdown_all();

    // Waits until every connection has been removed.
    void wait_empty();

private:
    std::mutex lock_;
    std::condition_variable emptied_;
    std::unordered_map<connection_context*, std::unique_ptr<connection_context>> open_;
};

}  // namespace orin::server
