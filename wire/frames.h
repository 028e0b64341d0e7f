// Building the frames of the wire protocol (wire_format.h) and reading the
// server's answers. The client side builds request, login and logout frames
// and decodes answers; the server builds the answers. Every builder appends
// to `out`, computing the frame's size first, reserving once and leaving
// `out` as it was when it answers false.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/le_codec.h"
#include "core/result_set.h"
#include "wire/wire_column.h"
#include "wire/wire_format.h"

namespace orin::wire {

// A request frame: the u32 length, then the command text. false: the text
// is longer than max_payload_bytes.
bool put_request_frame(byte_buffer& out, std::string_view text);

// The login frame: its u32 length 8 + U + P, then the login payload
// (login_payload.h). false: the payload would exceed max_payload_bytes.
bool put_login_frame(byte_buffer& out, std::string_view user, std::string_view password);

// The logout frame FF FF FF FF.
void put_logout_frame(byte_buffer& out);

// An answer without columns: 01 00 00 00, then the status byte.
void put_status_answer(byte_buffer& out, answer_status status);

// The answer to an executed command: the u32 length, status ok, the u64
// column count and every column of `set` in order (wire_column.h).
// false: the answer would not fit the length field (more than
// max_payload_bytes behind it); nothing is appended. Throws std::bad_alloc
// (out unchanged) when the answer's memory cannot be had.
bool put_ok_answer(byte_buffer& out, const result_set& set);

// The status byte of an answer's payload (the bytes behind its length
// field). false: the payload is empty or its first byte is neither ok nor
// failed.
bool read_answer_status(std::span<const std::uint8_t> payload, answer_status& status);

// Decodes the payload of an ok answer to a command into `out`: the status
// byte, the column count, then the columns. Fails, leaving `out` empty, on
// a status other than ok, a count or field that runs past the payload, or
// bytes left behind the last column. requires: `out` is empty.
// Throws std::bad_alloc when the checked columns cannot be had (`out` may
// then hold part of them; the caller discards it).
decode_status decode_ok_answer(std::span<const std::uint8_t> payload, result_set& out);

}  // namespace orin::wire
