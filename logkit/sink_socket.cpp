/*
 * Builds the socket for a TCP or UDP log sink. It parses the peer address, sets options whose
 * failures are only reported, then connects without blocking for up to one second. The socket is
 * returned in blocking mode, with a send timeout for TCP. Any hard failure closes the socket and
 * yields invalid_socket.
 */
#include "logkit/sink_socket.h"

namespace orin::logkit {

namespace {

constexpr int sink_buffer_bytes = 0x80000;
constexpr int connect_wait_ms = 1000;

void set_option(platform::socket_handle socket, platform::socket_option option, int value, const char* message,
                std::FILE* messages) {
    if (!platform::set_socket_option(socket, option, value)) {
        // `message` is used as the format string and takes the error text as its one %s argument.
        std::fprintf(messages, message, platform::last_error_text().c_str());
    }
}

// This closes the socket and gives the invalid handle, so each failure path is a single return.
platform::socket_handle give_up(platform::socket_handle socket) {
    platform::close_socket(socket);
    return platform::invalid_socket;
}

}  // namespace

platform::socket_handle open_sink_socket(const char* ip, std::uint16_t port, bool tcp, std::FILE* messages) {
    using platform::socket_option;
    platform::ipv4_endpoint peer;
    if (!platform::make_ipv4_endpoint(ip, port, peer)) return platform::invalid_socket;
    const platform::socket_handle socket =
        platform::open_ipv4_socket(tcp ? platform::socket_protocol::tcp : platform::socket_protocol::udp);
    if (socket == platform::invalid_socket) return platform::invalid_socket;

    set_option(socket, socket_option::reuse_address, 0, "setsockopt reuseaddr with error info %s!\n", messages);
    if (!tcp) set_option(socket, socket_option::broadcast, 0, "setsockopt broacast with error info %s!\n", messages);
    set_option(socket, socket_option::receive_buffer, sink_buffer_bytes, "setsockopt rcvbuf with error info %s!\n",
               messages);
    set_option(socket, socket_option::send_buffer, sink_buffer_bytes, "setsockopt sndbuf with error info %s!\n",
               messages);
    if (tcp) set_option(socket, socket_option::keep_alive, 1, "setsockopt keepalive with error info %s!\n", messages);

    // The socket is made non-blocking first so the connect cannot wait beyond connect_wait_ms.
    if (!platform::set_non_blocking(socket, true)) return give_up(socket);
    const platform::connect_status status = platform::start_connect(socket, peer);
    // The UDP socket is bound to the peer's address as well; on this platform
    // the connect has bound it already, so the bind's answer does not matter.
    if (!tcp) platform::bind_socket(socket, peer);
    if (status == platform::connect_status::failed) return give_up(socket);
    if (status == platform::connect_status::in_progress && !platform::wait_until_connected(socket, connect_wait_ms)) {
        return give_up(socket);
    }
    // The socket goes back to blocking mode so sends wait for room, bounded for TCP by the timeout
    // set next.
    if (!platform::set_non_blocking(socket, false)) return give_up(socket);
    if (tcp && !platform::set_socket_option(socket, socket_option::send_timeout_ms, sink_send_timeout_ms)) {
        return give_up(socket);  // an unbounded send could stop every thread that logs
    }
    return socket;
}

}  // namespace orin::logkit
