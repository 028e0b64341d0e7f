// The listening side of IPv4 stream sockets: listen, accept with the
// peer's dotted address, the port a socket is bound to, and shutdown, which
// wakes a thread blocked in accept or receive on the socket (closing alone
// does not). Opening, options, binding and closing are in socket.h.
// All functions are thread-safe for distinct handles; shutdown may be
// called on a socket another thread is blocked on.
#pragma once

#include <cstdint>
#include <string>

#include "platform/socket.h"

namespace orin::platform {

// Starts listening with the given backlog. false on failure (errno set).
bool listen_on(socket_handle socket, int backlog);

// Waits for the next connection. The new socket is non-blocking and closed
// on exec; `peer` receives the client's IPv4 address in dotted decimal.
// Answers invalid_socket on failure (errno set; EINVAL after the listener
// was shut down).
socket_handle accept_connection(socket_handle listener, std::string& peer);

// The local port (host order) the socket is bound to, or 0 on failure.
std::uint16_t bound_port(socket_handle socket);

// Ends both directions of the socket without closing the handle; a thread
// blocked in accept or receive on it returns. invalid_socket is ignored.
void shutdown_socket(socket_handle socket);

}  // namespace orin::platform
