// connection_context: one accepted client connection of a server run.
// It holds the socket's io_slot (its one outstanding receive or send), the
// bytes of the frames in progress, whether the login succeeded, and the
// answer being sent. A connection has exactly one operation outstanding
// while it waits, so the worker that takes its completion owns it alone
// until it posts the next operation: the context needs no lock.
// Owned by the connection_registry of its run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/le_codec.h"
#include "platform/completion_port.h"
#include "wire/frame_reader.h"
#include "wire/wire_format.h"

namespace orin::server {

struct connection_context {
    // Bytes one receive may bring.
    static constexpr std::size_t receive_bytes = 32 * 1024;

    connection_context(platform::socket_handle socket, std::string peer)
        : peer_address(std::move(peer)), reader(wire::max_login_payload_bytes) {
        slot.socket = socket;
        slot.context = this;
    }
    connection_context(const connection_context&) = delete;
    connection_context& operator=(const connection_context&) = delete;

    platform::io_slot slot;
    std::string peer_address;  // the client's IPv4 address, dotted
    wire::frame_reader reader;  // capped at the login size until the login succeeds
    bool logged_in = false;
    bool close_after_send = false;  // the answer being sent is the last one
    byte_buffer answer;             // an executed command's answer while it is sent
    std::array<std::uint8_t, receive_bytes> receive_buffer;
};

}  // namespace orin::server
