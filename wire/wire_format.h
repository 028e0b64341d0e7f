// The constants of the wire protocol between vyr_server and its clients,
// shared by every writer and reader of frames. A frame is a u32
// little-endian length N followed by N payload bytes; there is no magic,
// version, checksum or padding anywhere.
//   request frame: the login payload (first frame) or a command text;
//   logout frame:  the length field FF FF FF FF alone;
//   answer frame:  one status byte, and for an executed command a u64
//                  column count and the encoded columns (wire_column.h).
#pragma once

#include <cstdint>

namespace orin::wire {

// Bytes of the length field that opens every frame.
inline constexpr std::uint64_t length_field_bytes = 4;

// The length field of the logout frame; it has no payload. In an answer
// this value never forms a complete frame.
inline constexpr std::uint32_t logout_length = 0xFFFFFFFF;

// The largest payload a frame can declare (every other u32 value).
inline constexpr std::uint32_t max_payload_bytes = 0xFFFFFFFE;

// The largest login payload the server reads; a longer declared length
// closes the connection.
inline constexpr std::uint32_t max_login_payload_bytes = 4096;

// The server's cap on a command payload unless its configuration sets
// another (server.max_frame_bytes).
inline constexpr std::uint32_t default_max_command_bytes = 16 * 1024 * 1024;

// The first payload byte of an answer. Stored on the wire: never renumber.
enum class answer_status : std::uint8_t {
    ok = 0,
    failed = 1,
};

// Payload bytes of an answer without columns (the status byte alone).
inline constexpr std::uint32_t status_answer_payload_bytes = 1;

// Payload bytes before the first column of an executed command's answer:
// the status byte and the u64 column count.
inline constexpr std::uint64_t ok_answer_header_bytes = 1 + 8;

}  // namespace orin::wire
