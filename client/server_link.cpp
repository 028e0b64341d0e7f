/*
 * Owns one TCP socket to the server and a fixed receive buffer, and assembles answer frames
 * through a frame_reader. open connects using the given socket options, and send_frame writes a
 * whole frame. start_answer resets the reader and sets its size limit, and must be called before
 * the first receive_piece of each answer; receive_piece then feeds each received chunk to the
 * reader until a frame is whole. A failed connect, send or receive closes the socket, after which
 * sends and receives fail with ENOTCONN.
 */
#include "client/server_link.h"

#include <cassert>
#include <cerrno>
#include <cstdio>

#include "core/le_codec.h"
#include "wire/frames.h"
#include "wire/wire_format.h"

namespace orin::client {

namespace {

void print_errno(const char* format) { std::printf(format, platform::last_error_text().c_str()); }

}  // namespace

server_link::server_link(std::size_t receive_buffer_bytes)
    : receive_buffer_(new std::uint8_t[receive_buffer_bytes]()),
      receive_buffer_bytes_(receive_buffer_bytes),
      reader_(wire::max_payload_bytes) {
    // receive_piece reads into this buffer, so it needs room for at least one byte.
    assert(receive_buffer_bytes >= 1);
}

server_link::~server_link() { close(); }

bool server_link::open(const char* ip, std::uint16_t port, std::span<const socket_setting> settings) {
    assert(!is_open());
    platform::ipv4_endpoint peer;
    if (!make_ipv4_endpoint(ip, port, peer)) {
        std::printf("connect error %s!\n", "the address is not a dotted IPv4 address");
        return false;
    }
    socket_ = platform::open_ipv4_socket(platform::socket_protocol::tcp);
    if (socket_ == platform::invalid_socket) {
        print_errno("socket error %s!\n");
        return false;
    }
    for (const socket_setting& setting : settings) {
        // A setting that fails is reported with its own format text, but it does not stop the
        // connect.
        if (!set_socket_option(socket_, setting.option, setting.value)) print_errno(setting.failure_format);
    }
    platform::connect_status status = platform::start_connect(socket_, peer);
    if (status == platform::connect_status::failed && errno == EINTR) {
        // The connection goes on in the background after an interrupted
        // connect; its outcome is waited for.
        status = platform::wait_until_connected(socket_, -1) ? platform::connect_status::connected
                                                              : platform::connect_status::failed;
    }
    if (status != platform::connect_status::connected) {
        print_errno("connect error %s!\n");
        close();
        return false;
    }
    return true;
}

bool server_link::send_frame(std::span<const std::uint8_t> frame) {
    if (!is_open()) {
        errno = ENOTCONN;
        print_errno("send error %s\n");
        return false;
    }
    std::size_t sent = 0;
    while (sent < frame.size()) {
        const std::ptrdiff_t n = platform::send_bytes(socket_, frame.data() + sent, frame.size() - sent);
        // A send interrupted by a signal is retried; any other error, or a return of zero bytes,
        // closes the link.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            print_errno("send error %s\n");
            // The caller may still read errno, so the close keeps the send's error.
            close_keeping_errno();
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

void server_link::start_answer(std::uint32_t max_payload) {
    reader_.clear();
    reader_.set_max_payload(max_payload);
    // Clears the previous answer, so the next frame's payload is the only one seen.
    answer_ = {};
}

receive_outcome server_link::receive_piece() {
    if (!is_open()) {
        errno = ENOTCONN;
        return receive_outcome::failed;
    }
    // One receive takes at most receive_buffer_bytes; a larger frame is assembled by the reader
    // over several calls.
    const std::ptrdiff_t got = platform::receive_bytes(socket_, receive_buffer_.get(), receive_buffer_bytes_);
    if (got <= 0) {
        close_keeping_errno();
        // 0 means the peer ended the stream; a negative value is a receive error, and its errno
        // survives the close.
        return got == 0 ? receive_outcome::closed : receive_outcome::failed;
    }
    reader_.append(receive_buffer_.get(), static_cast<std::size_t>(got));
    switch (reader_.next(answer_)) {
        case wire::frame_reader::state::frame: return receive_outcome::answer;
        case wire::frame_reader::state::incomplete: return receive_outcome::incomplete;
        // A logout frame, or a length above the limit set by start_answer, ends the link alike.
        case wire::frame_reader::state::logout:
        case wire::frame_reader::state::oversize: break;
    }
    // The frame's end cannot be known, so the stream cannot be followed.
    close();
    return receive_outcome::malformed;
}

void server_link::log_out() {
    // A link already closed, for example by a failed send, gets no logout frame.
    if (!is_open()) return;
    byte_buffer logout;
    wire::put_logout_frame(logout);
    send_frame(logout);
    close();
}

void server_link::close() {
    platform::close_socket(socket_);
    socket_ = platform::invalid_socket;
}

// Keeps errno as the failed send or receive left it, so it is still readable after the close.
void server_link::close_keeping_errno() {
    const int saved = errno;
    close();
    errno = saved;
}

}  // namespace orin::client
