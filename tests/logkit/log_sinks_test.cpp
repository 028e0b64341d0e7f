// Delivery of level lines and plain text to the UDP and TCP sinks, each
// against a receiver or listener this test opens on 127.0.0.1 with an
// ephemeral port.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "log_state_fixture.h"
#include "platform/socket.h"

namespace {

using logkit_test::read_file;
using orin::logkit::level_text;

// A socket of the test's own, bound to 127.0.0.1 on a port the system picks;
// a stream socket also listens unless asked not to. Receives time out after
// ten seconds so that a missing line fails the test instead of hanging it.
class local_socket {
public:
    local_socket(int type, bool listening) : fd_(::socket(AF_INET, type, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        socklen_t length = sizeof address;
        EXPECT_EQ(::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length), 0);
        port_ = ntohs(address.sin_port);
        if (type == SOCK_STREAM && listening) {
            EXPECT_EQ(::listen(fd_, 4), 0);
        }
        guard_receive(fd_);
    }
    ~local_socket() { ::close(fd_); }
    local_socket(const local_socket&) = delete;
    local_socket& operator=(const local_socket&) = delete;

    int fd() const { return fd_; }
    std::uint16_t port() const { return port_; }

    static void guard_receive(int fd) {
        const timeval limit{10, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    }

private:
    int fd_;
    std::uint16_t port_ = 0;
};

// Reads from a connected stream until `length` bytes came or the peer ended.
std::string receive_stream(int fd, std::size_t length) {
    std::string text;
    char chunk[1024];
    while (text.size() < length) {
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got <= 0) break;
        text.append(chunk, static_cast<std::size_t>(got));
    }
    return text;
}

std::string receive_datagram(int fd) {
    char datagram[4096];
    const ssize_t got = ::recv(fd, datagram, sizeof datagram, 0);
    return got < 0 ? std::string() : std::string(datagram, static_cast<std::size_t>(got));
}

class LogSinks : public logkit_test::log_state_fixture {
protected:
    std::string info_line(const std::string& message) {
        return "[" + std::string(level_text(0)) + "] " + message;
    }
    void SetUp() override {
        log_state_fixture::SetUp();
        settings().time = false;
    }
};

TEST_F(LogSinks, UdpReceiverGetsEachLevelLineAsOneDatagram) {
    local_socket receiver(SOCK_DGRAM, false);
    state().set_log2udp("127.0.0.1", receiver.port());
    ASSERT_TRUE(state().has_udp_sink());
    level_line(0, "over udp %d\n", 1);
    level_line(0, "second\n");
    EXPECT_EQ(receive_datagram(receiver.fd()), info_line("over udp 1\n"));
    EXPECT_EQ(receive_datagram(receiver.fd()), info_line("second\n"));
    EXPECT_EQ(console_text(), "");
}

TEST_F(LogSinks, TcpListenerGetsTheLines) {
    local_socket listener(SOCK_STREAM, true);
    state().set_log2tcp("127.0.0.1", listener.port());
    ASSERT_TRUE(state().has_tcp_sink());
    const int peer = ::accept(listener.fd(), nullptr, nullptr);
    ASSERT_GE(peer, 0);
    local_socket::guard_receive(peer);
    level_line(0, "over tcp\n");
    level_line(0, "again\n");
    const std::string expected = info_line("over tcp\n") + info_line("again\n");
    EXPECT_EQ(receive_stream(peer, expected.size()), expected);
    ::close(peer);
}

TEST_F(LogSinks, UdpWinsOverTcpAndFileWhilePlainTextGoesToTheFile) {
    local_socket receiver(SOCK_DGRAM, false);
    local_socket listener(SOCK_STREAM, true);
    settings().flush = true;
    state().set_log2udp("127.0.0.1", receiver.port());
    state().set_log2tcp("127.0.0.1", listener.port());
    open_log_file(file("sinks.log"));
    const int peer = ::accept(listener.fd(), nullptr, nullptr);
    ASSERT_GE(peer, 0);
    local_socket::guard_receive(peer);

    level_line(0, "level\n");
    plain("plain\n");
    EXPECT_EQ(receive_datagram(receiver.fd()), info_line("level\n"));
    EXPECT_EQ(read_file(file("sinks.log")), "plain\n");
    EXPECT_EQ(console_text(), "");
    // Closing the logger closes its TCP sink: the listener's side then reads
    // the end of the stream without a byte having arrived.
    destroy_logger();
    EXPECT_EQ(receive_stream(peer, 1), "");
    ::close(peer);
}

TEST_F(LogSinks, ConnectedTcpSinkIsNotReplaced) {
    local_socket first(SOCK_STREAM, true);
    local_socket second(SOCK_STREAM, true);
    state().set_log2tcp("127.0.0.1", first.port());
    state().set_log2tcp("127.0.0.1", second.port());
    const int peer = ::accept(first.fd(), nullptr, nullptr);
    ASSERT_GE(peer, 0);
    local_socket::guard_receive(peer);
    level_line(0, "to the first\n");
    EXPECT_EQ(receive_stream(peer, info_line("to the first\n").size()), info_line("to the first\n"));
    ::close(peer);
}

TEST_F(LogSinks, FailedOpeningLeavesNoSinkAndCanBeRetried) {
    local_socket listener(SOCK_STREAM, true);
    local_socket not_listening(SOCK_STREAM, false);
    state().set_log2tcp("not an address", listener.port());
    EXPECT_FALSE(state().has_tcp_sink());
    state().set_log2tcp("127.0.0.1", not_listening.port());
    EXPECT_FALSE(state().has_tcp_sink()) << "a refused connection leaves no sink";
    state().set_log2udp(nullptr, listener.port());
    EXPECT_FALSE(state().has_udp_sink());
    level_line(0, "console\n");
    EXPECT_EQ(console_text(), info_line("console\n"));

    state().set_log2tcp("127.0.0.1", listener.port());
    EXPECT_TRUE(state().has_tcp_sink());
}

TEST_F(LogSinks, VanishedTcpPeerNeverKillsTheProcess) {
    local_socket listener(SOCK_STREAM, true);
    state().set_log2tcp("127.0.0.1", listener.port());
    const int peer = ::accept(listener.fd(), nullptr, nullptr);
    ASSERT_GE(peer, 0);
    // A zero linger time makes close reset the connection at once.
    const linger reset{1, 0};
    ASSERT_EQ(::setsockopt(peer, SOL_SOCKET, SO_LINGER, &reset, sizeof reset), 0);
    ::close(peer);
    for (int line = 0; line < 4; ++line) {
        EXPECT_GT(level_line(0, "into the void %d\n", line), 0);
    }
    EXPECT_TRUE(state().has_tcp_sink()) << "a dead peer keeps the sink in place";
}

TEST(PlatformSocket, SendToAResetPeerAnswersAnErrorInsteadOfASignal) {
    local_socket listener(SOCK_STREAM, true);
    orin::platform::ipv4_endpoint peer_address;
    ASSERT_TRUE(orin::platform::make_ipv4_endpoint("127.0.0.1", listener.port(), peer_address));
    const auto socket = orin::platform::open_ipv4_socket(orin::platform::socket_protocol::tcp);
    ASSERT_NE(socket, orin::platform::invalid_socket);
    ASSERT_EQ(orin::platform::start_connect(socket, peer_address), orin::platform::connect_status::connected);
    const int peer = ::accept(listener.fd(), nullptr, nullptr);
    const linger reset{1, 0};
    ASSERT_EQ(::setsockopt(peer, SOL_SOCKET, SO_LINGER, &reset, sizeof reset), 0);
    ::close(peer);
    std::ptrdiff_t sent = 0;
    for (int attempt = 0; attempt < 3 && sent >= 0; ++attempt) sent = orin::platform::send_bytes(socket, "x", 1);
    EXPECT_EQ(sent, -1);
    EXPECT_TRUE(errno == EPIPE || errno == ECONNRESET) << orin::platform::last_error_text();
    orin::platform::close_socket(socket);
}

TEST(PlatformSocket, EndpointTextIsChecked) {
    orin::platform::ipv4_endpoint endpoint;
    EXPECT_TRUE(orin::platform::make_ipv4_endpoint("127.0.0.1", 80, endpoint));
    EXPECT_EQ(endpoint.port_be, htons(80));
    EXPECT_EQ(endpoint.address_be, htonl(INADDR_LOOPBACK));
    EXPECT_FALSE(orin::platform::make_ipv4_endpoint("300.1.2.3", 80, endpoint));
    EXPECT_FALSE(orin::platform::make_ipv4_endpoint("localhost", 80, endpoint));
    EXPECT_FALSE(orin::platform::make_ipv4_endpoint(nullptr, 80, endpoint));
}

}  // namespace
