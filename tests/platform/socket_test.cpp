/*
 * Checks the platform socket wrapper against loopback peers from loopback_socket. It covers
 * parsing dotted IPv4 text into network-order endpoints, non-blocking connects that either finish
 * or report a refusal, a send to a reset peer that answers an errno instead of raising SIGPIPE,
 * setting options and millisecond time-outs, and the return values of receive. connect_to gives
 * the later tests a blocking socket that is already connected to a listener.
 */
#include "platform/socket.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "tests/support/loopback_socket.h"

namespace {

using namespace orin::platform;
using vyr_test::loopback_socket;

TEST(Socket, EndpointTextIsChecked) {
    ipv4_endpoint endpoint;
    // The stored port and address are in network byte order, as the htons and htonl comparisons
    // show.
    EXPECT_TRUE(make_ipv4_endpoint("127.0.0.1", 80, endpoint));
    EXPECT_EQ(endpoint.port_be, htons(80));
    EXPECT_EQ(endpoint.address_be, htonl(INADDR_LOOPBACK));
    // An octet above 255, a host name (which is never resolved) and a null text are all refused.
    EXPECT_FALSE(make_ipv4_endpoint("300.1.2.3", 80, endpoint));
    EXPECT_FALSE(make_ipv4_endpoint("localhost", 80, endpoint));
    EXPECT_FALSE(make_ipv4_endpoint(nullptr, 80, endpoint));
}

TEST(Socket, NonBlockingConnectFinishesOrReportsTheRefusal) {
    loopback_socket listener(loopback_socket::role::tcp_listener);
    loopback_socket refusing(loopback_socket::role::tcp_refusing);
    ASSERT_TRUE(listener.ok() && refusing.ok());
    struct connect_case {
        std::uint16_t port;
        bool connects;
    };
    for (const connect_case c : {connect_case{listener.port(), true}, connect_case{refusing.port(), false}}) {
        SCOPED_TRACE(c.connects ? "listening peer" : "refusing peer");
        ipv4_endpoint peer;
        ASSERT_TRUE(make_ipv4_endpoint("127.0.0.1", c.port, peer));
        const socket_handle socket = open_ipv4_socket(socket_protocol::tcp);
        ASSERT_NE(socket, invalid_socket);
        ASSERT_TRUE(set_non_blocking(socket, true));
        const connect_status status = start_connect(socket, peer);
        // A non-blocking connect may finish at once or still be in progress; only the second case
        // waits, so a refusal counts as not connected whether start_connect or the wait reports
        // it.
        const bool connected = status == connect_status::connected ||
                               (status == connect_status::in_progress && wait_until_connected(socket, 1000));
        EXPECT_EQ(connected, c.connects);
        close_socket(socket);
    }
}

// A blocking TCP socket connected to `listener`; invalid_socket (the test
// failed) when it cannot be had.
socket_handle connect_to(const loopback_socket& listener) {
    ipv4_endpoint peer_address;
    const socket_handle socket = open_ipv4_socket(socket_protocol::tcp);
    // The && chain stops at the first step that fails; on this blocking socket start_connect must
    // answer connected at once, since nothing waits for in_progress.
    const bool connected = listener.ok() && make_ipv4_endpoint("127.0.0.1", listener.port(), peer_address) &&
                           socket != invalid_socket && start_connect(socket, peer_address) == connect_status::connected;
    EXPECT_TRUE(connected) << last_error_text();
    if (connected) return socket;
    close_socket(socket);
    return invalid_socket;
}

TEST(Socket, SendToAResetPeerAnswersAnErrorInsteadOfASignal) {
    loopback_socket listener(loopback_socket::role::tcp_listener);
    const socket_handle socket = connect_to(listener);
    ASSERT_NE(socket, invalid_socket);
    ASSERT_TRUE(loopback_socket::close_with_reset(listener.accept_peer()));
    // The reset reaches this end in its own time (on a busy machine, after
    // the close has returned): wait until the socket shows it.
    pollfd watched{socket, POLLIN, 0};
    // poll reports the socket readable once the reset has arrived; its 10000 ms limit keeps a lost
    // reset from hanging the test.
    ASSERT_EQ(::poll(&watched, 1, 10000), 1) << "the reset never arrived";
    // The first send reports the reset; the next one meets a closed
    // connection, where a send without protection raises SIGPIPE.
    EXPECT_EQ(send_bytes(socket, "x", 1), -1);
    EXPECT_EQ(errno, ECONNRESET) << last_error_text();
    // The test process is still running here, so the second send failed with EPIPE rather than
    // raising SIGPIPE.
    EXPECT_EQ(send_bytes(socket, "x", 1), -1);
    EXPECT_EQ(errno, EPIPE) << last_error_text();
    close_socket(socket);
}

TEST(Socket, OptionsTakeFourByteValues) {
    const socket_handle socket = open_ipv4_socket(socket_protocol::udp);
    ASSERT_NE(socket, invalid_socket);
    // Each value goes in as an int: 0 turns the flags off, and the buffer sizes ask for 0x80000
    // bytes.
    EXPECT_TRUE(set_socket_option(socket, socket_option::reuse_address, 0));
    EXPECT_TRUE(set_socket_option(socket, socket_option::broadcast, 0));
    EXPECT_TRUE(set_socket_option(socket, socket_option::receive_buffer, 0x80000));
    EXPECT_TRUE(set_socket_option(socket, socket_option::send_buffer, 0x80000));
    EXPECT_FALSE(set_socket_option(invalid_socket, socket_option::keep_alive, 1));
    close_socket(socket);
}

TEST(Socket, TimeOutsAreMillisecondsAndZeroWaitsForever) {
    const socket_handle socket = open_ipv4_socket(socket_protocol::tcp);
    ASSERT_NE(socket, invalid_socket);
    struct timeout_case {
        socket_option option;
        int optname;
        int ms;
        timeval expected;
    };
    // 1500 ms becomes 1 s and 500000 µs, 500 ms becomes 0 s and 500000 µs, and 0 becomes a zero
    // timeval, which for these options means waiting for ever.
    const timeout_case cases[] = {{socket_option::receive_timeout_ms, SO_RCVTIMEO, 1500, {1, 500000}},
                                  {socket_option::send_timeout_ms, SO_SNDTIMEO, 500, {0, 500000}},
                                  {socket_option::receive_timeout_ms, SO_RCVTIMEO, 0, {0, 0}}};
    for (const timeout_case& c : cases) {
        SCOPED_TRACE(c.ms);
        ASSERT_TRUE(set_socket_option(socket, c.option, c.ms));
        // It starts at -1 so that a getsockopt that leaves it unchanged cannot pass.
        timeval read_back{-1, -1};
        socklen_t length = sizeof read_back;
        ASSERT_EQ(::getsockopt(socket, SOL_SOCKET, c.optname, &read_back, &length), 0);
        EXPECT_EQ(read_back.tv_sec, c.expected.tv_sec);
        EXPECT_EQ(read_back.tv_usec, c.expected.tv_usec);
    }
    close_socket(socket);
}

TEST(Socket, ReceiveAnswersTheBytesThenZeroAtTheEndOfTheStream) {
    loopback_socket listener(loopback_socket::role::tcp_listener);
    const socket_handle socket = connect_to(listener);
    ASSERT_NE(socket, invalid_socket);
    const int peer = listener.accept_peer();
    ASSERT_GE(peer, 0);
    // The peer sends three bytes and closes, so receive answers those bytes, in one or more
    // pieces, and then 0 for the end of the stream.
    ASSERT_EQ(::send(peer, "abc", 3, 0), 3);
    ::close(peer);
    std::string got;
    char piece[8];
    std::ptrdiff_t n = 0;
    while ((n = receive_bytes(socket, piece, sizeof piece)) > 0) got.append(piece, static_cast<std::size_t>(n));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(got, "abc");
    // An invalid handle answers -1, never 0, so it cannot be mistaken for the end of a stream.
    EXPECT_EQ(receive_bytes(invalid_socket, piece, sizeof piece), -1);
    close_socket(socket);
}

}  // namespace
