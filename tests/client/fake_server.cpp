/*
 * Implements the scripted peer and server from fake_server.h over raw POSIX sockets. The
 * constructor starts one thread that accepts a single connection, wraps its descriptor in a
 * fake_peer, runs the script, closes the peer and only then sets served_. finish() joins that
 * thread, so served_ and anything the script wrote are read only after the join. The peer's reads
 * and writes loop over partial recv and send results.
 */
#include "tests/client/fake_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "core/le_codec.h"
#include "wire/wire_format.h"

namespace client_test {

namespace {

// Reads exactly n bytes, no more, appending them to `bytes`; false when the
// stream ended or the time ran out first.
bool read_exactly(int fd, std::size_t n, std::string& bytes) {
    char chunk[4096];
    while (n > 0) {
        // Asking for at most n bytes leaves any following frame in the socket for the next call.
        const ssize_t got = ::recv(fd, chunk, std::min(n, sizeof chunk), 0);
        // Zero means the client ended the stream and negative means an error or the receive limit;
        // bytes already appended stay in `bytes`.
        if (got <= 0) return false;
        bytes.append(chunk, static_cast<std::size_t>(got));
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace

std::string fake_peer::read_frame() {
    std::string frame;
    if (!read_exactly(fd_, 4, frame)) return frame;
    const std::uint32_t length = orin::decode_u32(reinterpret_cast<const std::uint8_t*>(frame.data()));
    // A length equal to wire::logout_length stops here, so that frame is only its four-byte length
    // field; a short body read returns the partial frame.
    if (length != orin::wire::logout_length) read_exactly(fd_, length, frame);
    return frame;
}

void fake_peer::send(const std::string& bytes, std::size_t piece) {
    // Example: 10 bytes with piece 4 go out as 4, 4 and 2; empty input sends nothing.
    const std::size_t step = piece == 0 ? bytes.size() : piece;
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        const std::size_t n = std::min(step, bytes.size() - at);
        std::size_t sent = 0;
        while (sent < n) {
            // MSG_NOSIGNAL turns a write to a closed client into an error return instead of
            // SIGPIPE ending the test process; any failure drops the remaining pieces.
            const ssize_t got = ::send(fd_, bytes.data() + at + sent, n - sent, MSG_NOSIGNAL);
            if (got <= 0) return;
            sent += static_cast<std::size_t>(got);
        }
    }
}

std::string fake_peer::read_to_end() {
    std::string bytes;
    char chunk[4096];
    ssize_t got = 0;
    while ((got = ::recv(fd_, chunk, sizeof chunk, 0)) > 0) bytes.append(chunk, static_cast<std::size_t>(got));
    return bytes;
}

void fake_peer::close() {
    if (fd_ >= 0) ::close(fd_);
    // Setting -1 makes a later close() or reset() a no-op, so the thread's own close() after a
    // script that already closed or reset does nothing.
    fd_ = -1;
}

void fake_peer::reset() {
    if (fd_ >= 0) vyr_test::loopback_socket::close_with_reset(fd_);
    fd_ = -1;
}

fake_server::fake_server(script run) : listener_(vyr_test::loopback_socket::role::tcp_listener) {
    // No thread starts here, so served_ stays false and finish() answers false.
    if (!listener_.ok()) return;
    thread_ = std::thread([this, run = std::move(run)] {
        const int fd = listener_.accept_peer();  // gives up after the listener's receive limit
        if (fd < 0) return;
        fake_peer peer(fd);
        run(peer);
        peer.close();
        // Written on the accepting thread and read only after the join in finish(), which orders
        // the two.
        served_ = true;
    });
}

fake_server::~fake_server() { finish(); }

bool fake_server::finish() {
    // The joinable check lets both an explicit finish() and the destructor call this.
    if (thread_.joinable()) thread_.join();
    return served_;
}

}  // namespace client_test
