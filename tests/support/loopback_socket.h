// Test sockets on 127.0.0.1 with a port the system picks: a UDP receiver, a
// TCP listener, or a bound TCP socket that does not listen (connections to it
// are refused). Receives give up after ten seconds, so a missing message
// fails a test instead of hanging it. Header-only; one owner per socket.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace vyr_test {

class loopback_socket {
public:
    enum class role { udp_receiver, tcp_listener, tcp_refusing };

    explicit loopback_socket(role kind)
        : fd_(::socket(AF_INET, kind == role::udp_receiver ? SOCK_DGRAM : SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
              ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
              (kind != role::tcp_listener || ::listen(fd_, 8) == 0);
        port_ = ntohs(address.sin_port);
        limit_receive(fd_);
    }
    ~loopback_socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    loopback_socket(const loopback_socket&) = delete;
    loopback_socket& operator=(const loopback_socket&) = delete;

    bool ok() const { return ok_; }
    int fd() const { return fd_; }
    std::uint16_t port() const { return port_; }

    // The next connection of a listener (receives limited as well), or -1.
    int accept_peer() const {
        const int peer = ::accept(fd_, nullptr, nullptr);
        if (peer >= 0) limit_receive(peer);
        return peer;
    }

    // One datagram of a receiver; empty after the time limit.
    std::string receive_datagram() const {
        char datagram[65536];
        const ssize_t got = ::recv(fd_, datagram, sizeof datagram, 0);
        return got < 0 ? std::string() : std::string(datagram, static_cast<std::size_t>(got));
    }

    // Reads a connected stream until `length` bytes came, the peer ended the
    // stream or the time limit passed.
    static std::string receive_stream(int fd, std::size_t length) {
        std::string text;
        char chunk[4096];
        while (text.size() < length) {
            const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
            if (got <= 0) break;
            text.append(chunk, static_cast<std::size_t>(got));
        }
        return text;
    }

    // Closes a connected stream with a reset instead of an orderly end.
    static bool close_with_reset(int fd) {
        const linger reset{1, 0};
        const bool set = ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset) == 0;
        ::close(fd);
        return set;
    }

private:
    static void limit_receive(int fd) {
        const timeval limit{10, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    }

    int fd_;
    bool ok_ = false;
    std::uint16_t port_ = 0;
};

}  // namespace vyr_test
