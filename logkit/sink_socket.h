// Opens the socket of a TCP or UDP log sink: socket options, a non-blocking
// connect that waits at most one second, and, for UDP, a bind to the same
// address. A TCP sink's sends wait for room at most sink_send_timeout_ms, so
// a peer that stops reading cannot hold the logger. Runs under the library's
// lock.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/socket.h"

namespace orin::logkit {

// The longest a TCP sink's send of one line waits for room.
inline constexpr int sink_send_timeout_ms = 1000;

// Answers a connected socket in blocking mode, or platform::invalid_socket
// when `ip` is not dotted IPv4 text, the socket cannot be made, the connection
// is refused or does not complete within one second, or a TCP socket's send
// time-out cannot be set. A socket option that
// cannot be set does not stop the opening: its message goes to `messages`.
// The caller owns the answered socket.
platform::socket_handle open_sink_socket(const char* ip, std::uint16_t port, bool tcp, std::FILE* messages);

}  // namespace orin::logkit
