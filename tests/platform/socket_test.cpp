#include "platform/socket.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>

#include "tests/support/loopback_socket.h"

namespace {

using namespace orin::platform;
using vyr_test::loopback_socket;

TEST(Socket, EndpointTextIsChecked) {
    ipv4_endpoint endpoint;
    EXPECT_TRUE(make_ipv4_endpoint("127.0.0.1", 80, endpoint));
    EXPECT_EQ(endpoint.port_be, htons(80));
    EXPECT_EQ(endpoint.address_be, htonl(INADDR_LOOPBACK));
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
        const bool connected = status == connect_status::connected ||
                               (status == connect_status::in_progress && wait_until_connected(socket, 1000));
        EXPECT_EQ(connected, c.connects);
        close_socket(socket);
    }
}

TEST(Socket, SendToAResetPeerAnswersAnErrorInsteadOfASignal) {
    loopback_socket listener(loopback_socket::role::tcp_listener);
    ASSERT_TRUE(listener.ok());
    ipv4_endpoint peer_address;
    ASSERT_TRUE(make_ipv4_endpoint("127.0.0.1", listener.port(), peer_address));
    const socket_handle socket = open_ipv4_socket(socket_protocol::tcp);
    ASSERT_NE(socket, invalid_socket);
    ASSERT_EQ(start_connect(socket, peer_address), connect_status::connected);
    ASSERT_TRUE(loopback_socket::close_with_reset(listener.accept_peer()));
    std::ptrdiff_t sent = 0;
    for (int attempt = 0; attempt < 3 && sent >= 0; ++attempt) sent = send_bytes(socket, "x", 1);
    EXPECT_EQ(sent, -1);
    EXPECT_TRUE(errno == EPIPE || errno == ECONNRESET) << last_error_text();
    close_socket(socket);
}

TEST(Socket, OptionsTakeFourByteValues) {
    const socket_handle socket = open_ipv4_socket(socket_protocol::udp);
    ASSERT_NE(socket, invalid_socket);
    EXPECT_TRUE(set_socket_option(socket, socket_option::reuse_address, 0));
    EXPECT_TRUE(set_socket_option(socket, socket_option::broadcast, 0));
    EXPECT_TRUE(set_socket_option(socket, socket_option::receive_buffer, 0x80000));
    EXPECT_TRUE(set_socket_option(socket, socket_option::send_buffer, 0x80000));
    EXPECT_FALSE(set_socket_option(invalid_socket, socket_option::keep_alive, 1));
    close_socket(socket);
}

}  // namespace
