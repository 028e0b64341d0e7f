// A scripted stand-in for vyr_server in the client library's tests: it
// listens on 127.0.0.1 (a port the system picks), accepts one connection on
// a thread of its own and runs the test's script on it. Every wait is
// bounded (ten seconds), so a client that misbehaves fails the test rather
// than hanging it. Whatever the script records is read after finish().
// Frames and the answers without columns are those of
// tests/e2e/server_session.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "tests/support/loopback_socket.h"

namespace client_test {

// The server's side of the accepted connection.
class fake_peer {
public:
    explicit fake_peer(int fd) : fd_(fd) {}

    // Reads one whole request frame (length field included); what came of it
    // when the client ended the stream or the time ran out.
    std::string read_frame();
    // Sends `bytes` in pieces of `piece` bytes (0: all at once).
    void send(const std::string& bytes, std::size_t piece = 0);
    // Reads until the client ends the stream; answers everything it sent.
    std::string read_to_end();
    // Ends the stream, or resets it.
    void close();
    void reset();

private:
    int fd_;
};

class fake_server {
public:
    using script = std::function<void(fake_peer&)>;

    // Starts listening and accepting on a thread that runs `run` on the
    // connection, then closes it. No connection within ten seconds: the
    // script does not run.
    explicit fake_server(script run);
    // Joins the thread (finish() when the test did not).
    ~fake_server();
    fake_server(const fake_server&) = delete;
    fake_server& operator=(const fake_server&) = delete;

    std::uint16_t port() const { return listener_.port(); }
    // Waits for the script to end; true iff a connection came and the
    // script ran.
    bool finish();

private:
    vyr_test::loopback_socket listener_;
    bool served_ = false;
    std::thread thread_;
};

}  // namespace client_test
