// One client connection to vyr_server: a blocking IPv4 TCP socket, the
// buffer every receive lands in, and the reader that assembles the answer
// frame being received. Shared by vyr_client_lib (one link per calling
// thread) and vyr_client (one link).
//
// A failure that ends the connection (a failed send or receive, the server
// ending the stream, an answer whose length field cannot be followed)
// closes the socket at once and marks the link closed, so the number, which
// the system may hand out again, is never sent on or closed a second time.
// Messages go to standard output with printf; "%s" in them is the runtime's
// text for errno.
// Not thread-safe: one owner thread. Not copyable; the link owns its socket
// and buffers and closes the socket when it dies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/socket.h"
#include "wire/frame_reader.h"

namespace orin::client {

// A socket option set when the link opens, and the printf format (one "%s",
// the errno text) printed when setting it fails; such a failure is ignored.
struct socket_setting {
    platform::socket_option option;
    int value;
    const char* failure_format;
};

enum class receive_outcome {
    answer,      // a whole answer frame is in; answer() views its payload
    incomplete,  // the frame needs more bytes
    closed,      // the server ended the stream (link now closed)
    failed,      // the receive failed, errno kept (link now closed)
    malformed,   // the length field is FF FF FF FF or above the cap (link now closed)
};

class server_link {
public:
    // requires: receive_buffer_bytes >= 1 (the most bytes one receive takes).
    // Throws std::bad_alloc when the buffer cannot be had.
    explicit server_link(std::size_t receive_buffer_bytes);
    ~server_link();
    server_link(const server_link&) = delete;
    server_link& operator=(const server_link&) = delete;

    // Opens a TCP socket, applies `settings` in order and connects to the
    // dotted IPv4 address `ip` at `port`, blocking. false: "socket error %s!\n"
    // or "connect error %s!\n" was printed and the link is closed.
    // requires: !is_open().
    bool open(const char* ip, std::uint16_t port, std::span<const socket_setting> settings);

    bool is_open() const { return socket_ != platform::invalid_socket; }

    // Sends all of `frame`. false: "send error %s\n" was printed and the
    // link is closed (a closed link prints the text of ENOTCONN).
    bool send_frame(std::span<const std::uint8_t> frame);

    // Starts assembling a new answer frame of at most `max_payload` bytes
    // behind its length field; bytes held from an earlier one are dropped.
    void start_answer(std::uint32_t max_payload);

    // Receives once (up to the buffer's size) and appends the bytes to the
    // answer being assembled. On a closed link: `failed` with errno ENOTCONN.
    // Throws std::bad_alloc (link unchanged) when the bytes cannot be kept.
    receive_outcome receive_piece();

    // The payload of the whole answer frame. requires: the last
    // receive_piece answered `answer`. Valid until the next start_answer
    // or receive_piece.
    std::span<const std::uint8_t> answer() const { return answer_; }

    // The length field of that answer frame.
    std::uint32_t answer_length() const { return static_cast<std::uint32_t>(answer_.size()); }

    // Sends the logout frame when the link is open (a failed send prints
    // "send error %s\n"), then closes.
    void log_out();

    // Closes the socket once; further calls do nothing.
    void close();

private:
    // Closes the link after a failure, keeping errno for the caller's message.
    void close_keeping_errno();

    platform::socket_handle socket_ = platform::invalid_socket;
    std::unique_ptr<std::uint8_t[]> receive_buffer_;
    std::size_t receive_buffer_bytes_;
    wire::frame_reader reader_;
    std::span<const std::uint8_t> answer_;
};

}  // namespace orin::client
