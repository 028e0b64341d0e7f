/*
 * Builds one run's completion port, connection registry and server_context on the stack, starts
 * the workers, then accepts connections until the exit or pause flag rises. Before the accept loop
 * the listener is published through control; when that is refused, the listener is closed and
 * nothing is accepted. The teardown order matters: connections are shut down and the registry
 * waited empty while the workers still run, and only then is a quit posted per worker. end_run is
 * signalled last, after every worker has joined.
 */
#include "server/server_run.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/completion_port.h"
#include "platform/server_socket.h"
#include "server/connection_worker.h"

namespace orin::server {

namespace {

using platform::socket_handle;
using platform::socket_option;

// The time an accept that fails for lack of descriptors or memory waits
// before the next try, instead of spinning.
constexpr std::chrono::milliseconds accept_pause(100);

// A failed option is only printed; the listener keeps the system's default for it and the run goes
// on.
void set_option(socket_handle socket, socket_option option, int value, const char* message) {
    if (!platform::set_socket_option(socket, option, value)) std::printf(message, platform::last_error_text().c_str());
}

// The listening socket with its options, bound and listening; or
// invalid_socket after the failure's message.
socket_handle open_listener(std::uint16_t port) {
    const socket_handle listener = platform::open_ipv4_socket(platform::socket_protocol::tcp);
    if (listener == platform::invalid_socket) {
        std::printf("socket error %s!\n", platform::last_error_text().c_str());
        return listener;
    }
    // Reuse lets a restart bind while connections of the last run sit in
    // TIME_WAIT; the system still refuses a second live listener.
    set_option(listener, socket_option::reuse_address, 1, "setsockopt reuseaddr with error info %s!\n");
    set_option(listener, socket_option::receive_buffer, socket_buffer_bytes, "setsockopt rcvbuf with error info %s!\n");
    set_option(listener, socket_option::send_buffer, socket_buffer_bytes, "setsockopt sndbuf with error info %s!\n");
    set_option(listener, socket_option::keep_alive, 1, "setsockopt keepalive with error info %s!\n");
    platform::ipv4_endpoint any;
    // The wildcard address binds the listener to every local IPv4 address.
    platform::make_ipv4_endpoint("0.0.0.0", port, any);
    if (!platform::bind_socket(listener, any)) {
        std::printf("bind err, with error is: %s\n", platform::last_error_text().c_str());
        platform::close_socket(listener);
        return platform::invalid_socket;
    }
    if (!platform::listen_on(listener, listen_backlog)) {
        std::printf("listen error %s!\n", platform::last_error_text().c_str());
        platform::close_socket(listener);
        return platform::invalid_socket;
    }
    return listener;
}

// Lack of descriptors or memory: the only accept failures that pause; any other failure returns at
// once and the loop accepts again immediately.
bool out_of_resources(int error) { return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM; }

void accept_one(run_environment& environment, server_context& server, socket_handle listener) {
    std::string peer;
    const socket_handle accepted = platform::accept_connection(listener, peer);
    // errno is saved right after the accept, before any later call can change it.
    const int accept_error = errno;
    // A connection that arrives once the exit or pause flag is up is closed without being
    // registered, so none joins a run being taken down.
    if (environment.control.exit_flag() || environment.control.paused_flag()) {
        platform::close_socket(accepted);
        return;
    }
    if (accepted == platform::invalid_socket) {
        if (out_of_resources(accept_error)) environment.control.wait_retry(accept_pause);
        return;
    }
    // Banned peers are closed before any context is allocated for them.
    if (environment.throttle.is_banned(peer)) {
        platform::close_socket(accepted);
        return;
    }
    connection_context* connection = nullptr;
    // The registry takes ownership of the new context; when allocation fails the accepted socket
    // is closed here, since nothing else holds it.
    try {
        connection = &server.registry.add(std::make_unique<connection_context>(accepted, std::move(peer)));
    } catch (const std::bad_alloc&) {
        platform::close_socket(accepted);
        return;
    }
    int error = 0;
    if (!start_connection(server, *connection, error)) std::printf("recv failed with code: %d", error);
}

// Starts the workers; false (after the message) when one cannot start.
bool start_workers(server_context& server, std::vector<std::thread>& workers) {
    try {
        // Each worker captures server by reference; it lives on run_server's stack and stays valid
        // because stop_workers joins every started worker before run_server returns.
        for (int i = 0; i < worker_count; ++i) workers.emplace_back([&server] { iocp_worker(server); });
    } catch (const std::system_error&) {
        std::printf("create thread failed\n");
        return false;
    }
    return true;
}

// Ends the run: every connection closed through its worker, then the
// workers stopped and joined.
void stop_workers(server_context& server, std::vector<std::thread>& workers) {
    server.registry.shutdown_all();
    server.registry.wait_empty();
    // One quit per started thread: workers.size() can be below worker_count when a start failed,
    // and may be zero.
    for (std::size_t i = 0; i < workers.size(); ++i) server.port.post_quit();
    for (std::thread& worker : workers) worker.join();
}

}  // namespace

int run_server(run_environment& environment) {
    const socket_handle listener = open_listener(environment.config.port);
    if (listener == platform::invalid_socket) return -1;
    platform::completion_port port;
    connection_registry registry;
    server_context server{port,
                          registry,
                          environment.database,
                          environment.throttle,
                          environment.config.users_map,
                          environment.config.max_frame_bytes};
    std::vector<std::thread> workers;
    // When the port failed, start_workers is skipped, and stop_workers below then has no worker to
    // join.
    const bool started = port.ok() && start_workers(server, workers);
    if (!port.ok()) std::printf("create completion port failed: %s\n", platform::last_error_text().c_str());
    if (!started) {
        stop_workers(server, workers);
        platform::close_socket(listener);
        return -1;
    }
    if (environment.control.publish_listener(listener)) {
        std::printf("listening on port %u\n", platform::bound_port(listener));
        while (!environment.control.exit_flag() && !environment.control.paused_flag()) {
            accept_one(environment, server, listener);
        }
        environment.control.close_listener();
    } else {
        platform::close_socket(listener);
    }
    stop_workers(server, workers);
    // end_run comes after the join, so a waiter on the run's end sees no worker still running.
    environment.control.end_run();
    return 0;
}

}  // namespace orin::server
