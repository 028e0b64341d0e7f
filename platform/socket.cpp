/*
 * Thin wrappers over POSIX IPv4 sockets. An ipv4_endpoint keeps address and port already in
 * network byte order, and to_sockaddr copies them straight into a sockaddr_in. A typical client
 * opens a socket, sets options and switches to non-blocking. It then calls start_connect and, on
 * in_progress, wait_until_connected before sending and receiving. Failures return false, a status
 * value or -1, with errno left for last_error_text.
 */
#include "platform/socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orin::platform {

namespace {

// Returns false for a value outside the enumeration, which set_socket_option passes on as a
// failure.
bool option_names(socket_option option, int& name) {
    switch (option) {
        case socket_option::reuse_address: name = SO_REUSEADDR; return true;
        case socket_option::broadcast: name = SO_BROADCAST; return true;
        case socket_option::receive_buffer: name = SO_RCVBUF; return true;
        case socket_option::send_buffer: name = SO_SNDBUF; return true;
        case socket_option::keep_alive: name = SO_KEEPALIVE; return true;
        case socket_option::receive_timeout_ms: name = SO_RCVTIMEO; return true;
        case socket_option::send_timeout_ms: name = SO_SNDTIMEO; return true;
    }
    return false;
}

bool is_timeout(socket_option option) {
    return option == socket_option::receive_timeout_ms || option == socket_option::send_timeout_ms;
}

sockaddr_in to_sockaddr(const ipv4_endpoint& endpoint) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = endpoint.port_be;
    address.sin_addr.s_addr = endpoint.address_be;
    return address;
}

}  // namespace

bool make_ipv4_endpoint(const char* dotted, std::uint16_t port, ipv4_endpoint& out) {
    if (dotted == nullptr) return false;
    in_addr address{};
    // inet_aton returns 0 for text it cannot parse; out is left unchanged then.
    if (inet_aton(dotted, &address) == 0) return false;
    out.address_be = address.s_addr;
    out.port_be = htons(port);
    return true;
}

socket_handle open_ipv4_socket(socket_protocol protocol) {
    const bool tcp = protocol == socket_protocol::tcp;
    return ::socket(AF_INET, (tcp ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC,
                    tcp ? IPPROTO_TCP : IPPROTO_UDP);
}

bool set_socket_option(socket_handle socket, socket_option option, int value) {
    int name = 0;
    if (!option_names(option, name)) return false;
    if (is_timeout(option)) {
        // Timeouts are given in milliseconds but set as a timeval: 2500 becomes 2 seconds and
        // 500000 microseconds.
        const timeval limit{value / 1000, (value % 1000) * 1000};
        return ::setsockopt(socket, SOL_SOCKET, name, &limit, sizeof limit) == 0;
    }
    return ::setsockopt(socket, SOL_SOCKET, name, &value, sizeof value) == 0;
}

bool set_non_blocking(socket_handle socket, bool on) {
    const int flags = ::fcntl(socket, F_GETFL, 0);
    if (flags < 0) return false;
    const int wanted = on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
    return ::fcntl(socket, F_SETFL, wanted) == 0;
}

connect_status start_connect(socket_handle socket, const ipv4_endpoint& peer) {
    const sockaddr_in address = to_sockaddr(peer);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        return connect_status::connected;
    }
    // A non-blocking socket reports EINPROGRESS while the handshake runs; any other error is a
    // failure.
    return errno == EINPROGRESS ? connect_status::in_progress : connect_status::failed;
}

bool bind_socket(socket_handle socket, const ipv4_endpoint& local) {
    const sockaddr_in address = to_sockaddr(local);
    return ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

bool wait_until_connected(socket_handle socket, int timeout_ms) {
    // poll rather than select: a descriptor above FD_SETSIZE must not
    // overflow a select set.
    pollfd watched{socket, POLLOUT, 0};
    int ready = 0;
    do {
        ready = ::poll(&watched, 1, timeout_ms);
    } while (ready < 0 && errno == EINTR);
    // Zero means the timeout passed, and a negative timeout_ms waits without limit. Being writable
    // alone does not mean connected, so SO_ERROR tells whether the attempt succeeded.
    if (ready != 1 || (watched.revents & POLLOUT) == 0) return false;
    int pending = 0;
    socklen_t length = sizeof pending;
    if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &pending, &length) != 0) return false;
    return pending == 0;
}

std::ptrdiff_t send_bytes(socket_handle socket, const void* data, std::size_t length) {
    // MSG_NOSIGNAL makes a send to a closed peer fail with EPIPE instead of raising SIGPIPE.
    return ::send(socket, data, length, MSG_NOSIGNAL);
}

send_result send_within_timeout(socket_handle socket, const void* data, std::size_t length) {
    const std::ptrdiff_t sent = send_bytes(socket, data, length);
    // A short send is reported as timed_out. So is EAGAIN, whether it comes from a send time-out
    // or a non-blocking socket.
    if (sent >= 0) return static_cast<std::size_t>(sent) == length ? send_result::whole : send_result::timed_out;
    return errno == EAGAIN || errno == EWOULDBLOCK ? send_result::timed_out : send_result::failed;
}

std::ptrdiff_t receive_bytes(socket_handle socket, void* data, std::size_t length) {
    std::ptrdiff_t got = 0;
    do {
        got = ::recv(socket, data, length, 0);
    } while (got < 0 && errno == EINTR);
    // 0 means the peer closed the connection; -1 means an error other than EINTR.
    return got;
}

void close_socket(socket_handle socket) {
    if (socket != invalid_socket) ::close(socket);
}

// Reads errno, so it must be called right after the failing call, before anything else can change
// errno.
std::string last_error_text() { return std::strerror(errno); }

}  // namespace orin::platform
