/*
 * Thin wrappers over the POSIX calls for a listening IPv4 socket; each answers a plain flag,
 * handle or port, and failures leave errno as the call set it.
 */
#include "platform/server_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>

namespace orin::platform {

bool listen_on(socket_handle socket, int backlog) { return ::listen(socket, backlog) == 0; }

socket_handle accept_connection(socket_handle listener, std::string& peer) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    socket_handle accepted = invalid_socket;
    // accept4 is retried when a signal interrupts it, so EINTR never reaches the caller.
    do {
        accepted = ::accept4(listener, reinterpret_cast<sockaddr*>(&address), &length,
                             SOCK_NONBLOCK | SOCK_CLOEXEC);
    } while (accepted < 0 && errno == EINTR);
    if (accepted < 0) return invalid_socket;
    char text[INET_ADDRSTRLEN] = {};
    // An address inet_ntop cannot format leaves peer empty rather than failing the accept.
    peer = ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text) != nullptr ? text : "";
    return accepted;
}

std::uint16_t bound_port(socket_handle socket) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    return ntohs(address.sin_port);
}

void shutdown_socket(socket_handle socket) {
    if (socket != invalid_socket) ::shutdown(socket, SHUT_RDWR);
}

}  // namespace orin::platform
