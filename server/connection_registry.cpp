/*
 * Owns the contexts of the open connections in a map keyed by their own address. A connection is
 * added when it is accepted and removed by the worker that owns it. shutdown_all makes every
 * outstanding operation complete so that its owner removes it, and wait_empty waits for the last
 * removal.
 */
#include "server/connection_registry.h"

#include "platform/server_socket.h"

namespace orin::server {

namespace {

void close_connection_socket(connection_context& connection) {
    platform::shutdown_socket(connection.slot.socket);
    platform::close_socket(connection.slot.socket);
    connection.slot.socket = platform::invalid_socket;
}

}  // namespace

connection_registry::~connection_registry() {
    for (auto& entry : open_) close_connection_socket(*entry.second);
}

connection_context& connection_registry::add(std::unique_ptr<connection_context> connection) {
    // The reference is taken before the unique_ptr is moved into the map, which leaves
    // `connection` empty.
    connection_context& added = *connection;
    std::lock_guard<std::mutex> hold(lock_);
    open_.emplace(&added, std::move(connection));
    return added;
}

void connection_registry::remove(connection_context& connection) {
    // `freed` takes the context out of the map so that it is destroyed at function end, after the
    // lock is released.
    std::unique_ptr<connection_context> freed;
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Closing under the same lock as shutdown_all keeps a closed, possibly reused, socket
        // number from being shut down.
        close_connection_socket(connection);
        const auto found = open_.find(&connection);
        freed = std::move(found->second);
        open_.erase(found);
        // Wakes wait_empty only when the last connection goes.
        if (open_.empty()) emptied_.notify_all();
    }
}

void connection_registry::shutdown_all() {
    std::lock_guard<std::mutex> hold(lock_);
    for (auto& entry : open_) platform::shutdown_socket(entry.second->slot.socket);
}

void connection_registry::wait_empty() {
    std::unique_lock<std::mutex> hold(lock_);
    emptied_.wait(hold, [this] { return open_.empty(); });
}

}  // namespace orin::server
