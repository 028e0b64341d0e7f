// Delivery of level lines and plain text to the UDP and TCP sinks, each
// against a receiver or listener this test opens on 127.0.0.1 with an
// ephemeral port.
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "log_state_fixture.h"
#include "tests/support/loopback_socket.h"

namespace {

using logkit_test::read_file;
using orin::logkit::level_text;
using vyr_test::loopback_socket;
using role = loopback_socket::role;

class LogSinks : public logkit_test::log_state_fixture {
protected:
    void SetUp() override {
        log_state_fixture::SetUp();
        settings().time = false;
    }
    static std::string info_line(const std::string& message) {
        return std::string("[").append(level_text(0)) + "] " + message;
    }
    // Points the TCP sink at the listener and answers the accepted peer's
    // socket (-1 when anything failed; the test then fails).
    int connect_tcp_sink(const loopback_socket& listener) {
        EXPECT_TRUE(listener.ok());
        state().set_log2tcp("127.0.0.1", listener.port());
        EXPECT_TRUE(state().has_tcp_sink());
        return listener.accept_peer();
    }
};

TEST_F(LogSinks, UdpReceiverGetsEachLevelLineAsOneDatagram) {
    loopback_socket receiver(role::udp_receiver);
    ASSERT_TRUE(receiver.ok());
    state().set_log2udp("127.0.0.1", receiver.port());
    ASSERT_TRUE(state().has_udp_sink());
    level_line(0, "over udp %d\n", 1);
    level_line(0, "second\n");
    EXPECT_EQ(receiver.receive_datagram(), info_line("over udp 1\n"));
    EXPECT_EQ(receiver.receive_datagram(), info_line("second\n"));
    EXPECT_EQ(console_text(), "");
}

TEST_F(LogSinks, TcpListenerGetsTheLines) {
    loopback_socket listener(role::tcp_listener);
    const int peer = connect_tcp_sink(listener);
    ASSERT_GE(peer, 0);
    level_line(0, "over tcp\n");
    level_line(0, "again\n");
    const std::string expected = info_line("over tcp\n") + info_line("again\n");
    EXPECT_EQ(loopback_socket::receive_stream(peer, expected.size()), expected);
    ::close(peer);
}

TEST_F(LogSinks, UdpWinsOverTcpAndFileWhilePlainTextGoesToTheFile) {
    loopback_socket receiver(role::udp_receiver);
    loopback_socket listener(role::tcp_listener);
    ASSERT_TRUE(receiver.ok() && listener.ok());
    settings().flush = true;
    state().set_log2udp("127.0.0.1", receiver.port());
    state().set_log2tcp("127.0.0.1", listener.port());
    open_log_file(file("sinks.log"));
    const int peer = listener.accept_peer();
    ASSERT_GE(peer, 0);

    level_line(0, "level\n");
    plain("plain\n");
    EXPECT_EQ(receiver.receive_datagram(), info_line("level\n"));
    EXPECT_EQ(read_file(file("sinks.log")), "plain\n");
    EXPECT_EQ(console_text(), "");
    // Closing the logger closes its TCP sink: the listener's side then reads
    // the end of the stream without a byte having arrived.
    destroy_logger();
    EXPECT_EQ(loopback_socket::receive_stream(peer, 1), "");
    ::close(peer);
}

TEST_F(LogSinks, ConnectedTcpSinkIsNotReplaced) {
    loopback_socket first(role::tcp_listener);
    loopback_socket second(role::tcp_listener);
    ASSERT_TRUE(first.ok() && second.ok());
    state().set_log2tcp("127.0.0.1", first.port());
    state().set_log2tcp("127.0.0.1", second.port());
    const int peer = first.accept_peer();
    ASSERT_GE(peer, 0);
    level_line(0, "to the first\n");
    EXPECT_EQ(loopback_socket::receive_stream(peer, info_line("to the first\n").size()), info_line("to the first\n"));
    ::close(peer);
}

TEST_F(LogSinks, FailedOpeningLeavesNoSinkAndCanBeRetried) {
    loopback_socket listener(role::tcp_listener);
    loopback_socket refusing(role::tcp_refusing);
    ASSERT_TRUE(listener.ok() && refusing.ok());
    state().set_log2tcp("not an address", listener.port());
    EXPECT_FALSE(state().has_tcp_sink());
    state().set_log2tcp("127.0.0.1", refusing.port());
    EXPECT_FALSE(state().has_tcp_sink()) << "a refused connection leaves no sink";
    state().set_log2udp(nullptr, listener.port());
    EXPECT_FALSE(state().has_udp_sink());
    level_line(0, "console\n");
    EXPECT_EQ(console_text(), info_line("console\n"));

    state().set_log2tcp("127.0.0.1", listener.port());
    EXPECT_TRUE(state().has_tcp_sink());
}

// Without MSG_NOSIGNAL the second or third line would raise SIGPIPE, whose
// default action ends this test program.
TEST_F(LogSinks, VanishedTcpPeerNeverKillsTheProcess) {
    loopback_socket listener(role::tcp_listener);
    const int peer = connect_tcp_sink(listener);
    ASSERT_GE(peer, 0);
    ASSERT_TRUE(loopback_socket::close_with_reset(peer));
    for (int line = 0; line < 4; ++line) {
        EXPECT_GT(level_line(0, "into the void %d\n", line), 0);
    }
    EXPECT_TRUE(state().has_tcp_sink()) << "a dead peer keeps the sink in place";
}

// A peer that accepts and never reads: once the socket buffers are full,
// each line waits at most the send time-out, and a few such lines in a row
// close the sink, so logging goes on (to the console here) instead of
// blocking for ever.
TEST_F(LogSinks, APeerThatNeverReadsClosesTheTcpSinkInsteadOfBlocking) {
    loopback_socket listener(role::tcp_listener);
    const int peer = connect_tcp_sink(listener);
    ASSERT_GE(peer, 0);
    const std::string filler(1000, 'x');
    // 100,000 lines are about 100 MB, far beyond what the two sockets buffer.
    int lines = 0;
    for (; lines < 100000 && state().has_tcp_sink(); ++lines) level_line(0, "%s\n", filler.c_str());
    EXPECT_FALSE(state().has_tcp_sink()) << "after " << lines << " lines";
    EXPECT_EQ(console_text(), "");
    level_line(0, "after the sink\n");
    EXPECT_EQ(console_text(), info_line("after the sink\n"));
    ::close(peer);
}

}  // namespace
