// IPv4 stream and datagram sockets: the calls a client side needs to open a
// connection (socket options, a blocking connect or a non-blocking one with a
// bounded wait) and to send and receive on it without the process being
// killed by a vanished peer.
// A socket handle is a plain descriptor; whoever opened it closes it.
// All functions are thread-safe for distinct handles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace orin::platform {

using socket_handle = int;
inline constexpr socket_handle invalid_socket = -1;

enum class socket_protocol { tcp, udp };

// Socket-level options. All take a 4-byte integer value; the two time-outs
// take milliseconds, 0 meaning that a call waits as long as it takes.
enum class socket_option {
    reuse_address,
    broadcast,
    receive_buffer,
    send_buffer,
    keep_alive,
    receive_timeout_ms,
    send_timeout_ms,
};

// An IPv4 address and port, both kept in network byte order.
struct ipv4_endpoint {
    std::uint32_t address_be = 0;
    std::uint16_t port_be = 0;
};

// Fills `out` from dotted IPv4 text (the classic forms, "127.0.0.1" or
// "127.1") and a port in host order. False for null or unreadable text.
bool make_ipv4_endpoint(const char* dotted, std::uint16_t port, ipv4_endpoint& out);

// A new IPv4 stream socket with protocol TCP, or datagram socket with
// protocol UDP. Answers invalid_socket on failure (errno set).
socket_handle open_ipv4_socket(socket_protocol protocol);

// Sets one socket-level option to `value`. False on failure (errno set).
bool set_socket_option(socket_handle socket, socket_option option, int value);

// Switches the socket between non-blocking and blocking mode.
bool set_non_blocking(socket_handle socket, bool on);

enum class connect_status { connected, in_progress, failed };

// Starts connecting to `peer`. On a non-blocking stream socket the answer is
// usually in_progress; wait_until_connected then tells the outcome.
connect_status start_connect(socket_handle socket, const ipv4_endpoint& peer);

// Binds the socket to `local`. False on failure (errno set).
bool bind_socket(socket_handle socket, const ipv4_endpoint& local);

// Waits up to `timeout_ms` for a connection under way to finish. True iff the
// socket became writable in time and its own pending error is zero.
bool wait_until_connected(socket_handle socket, int timeout_ms);

// Sends up to `length` bytes in one call. Never raises SIGPIPE: a vanished
// peer shows as -1 with errno EPIPE or ECONNRESET. Answers the bytes sent or -1.
std::ptrdiff_t send_bytes(socket_handle socket, const void* data, std::size_t length);

enum class send_result { whole, timed_out, failed };

// Sends `length` bytes with one call on a blocking socket, which waits for
// room at most its send_timeout_ms. whole: every byte went. timed_out: the
// time-out passed first (some of the bytes may have gone). failed: any other
// error, a vanished peer among them. Never raises SIGPIPE.
send_result send_within_timeout(socket_handle socket, const void* data, std::size_t length);

// Receives up to `length` bytes in one call, retrying a call interrupted by
// a signal. Answers the bytes received, 0 when the peer ended the stream,
// or -1 (errno set).
std::ptrdiff_t receive_bytes(socket_handle socket, void* data, std::size_t length);

// Closes the handle; invalid_socket is ignored.
void close_socket(socket_handle socket);

// The runtime's text for the current errno value.
std::string last_error_text();

}  // namespace orin::platform
