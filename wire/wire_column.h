// The encoding of result columns in an answer frame, shared by the server
// (encoder) and the clients (decoder). All integers little-endian.
//
// wire_column (one result_column):
//   u16 name_length L, L name bytes,
//   u8 size_code, u8 sign_class, u8 value_class (the column's type_desc),
//   u64 value_count, value_count wire_values, row 0 first.
// wire_value (one result_cell), by value_class and size_code:
//   0 integer:   size 0: 1 byte, 1: 2, 2: 4, any other: 8 (cell bytes 0..w-1)
//   1 floating:  size 2: 4 bytes (single), any other: 8 (double)
//   2 string:    u16 n, then the n bytes (00 00 for the empty string)
//   3 date:      4 bytes (cell bytes 0..3)
//   4 time:      7 bytes (cell bytes 4..10)
//   5 datetime:  11 bytes (cell bytes 0..10)
//   any other:   no bytes
// Values are copied byte for byte from the cell, whose bytes are already
// little-endian (core/cell_value.h); decoding writes them back to the same
// cell bytes, so a cell survives a round trip. Signed and unsigned integers
// travel alike; only sign_class tells them apart.
#pragma once

#include <cstdint>

#include "core/le_codec.h"
#include "core/result_set.h"
#include "core/type_desc.h"

namespace orin::wire {

// The outcome of a decoder: ok, or a static text naming the field that
// failed (for example "wire column: value count exceeds the bytes left").
// Cheap to copy.
struct decode_status {
    const char* problem = nullptr;  // null when ok

    bool ok() const { return problem == nullptr; }
    static decode_status success() { return {}; }
    static decode_status failure(const char* why) { return {why}; }
};

// Longest column name on the wire (its length field has 16 bits).
inline constexpr std::uint64_t max_wire_name_bytes = 0xFFFF;

// Bytes that encode_wire_value appends for `cell` in a column of `type`.
std::uint64_t wire_value_bytes(const result_cell& cell, type_desc type);

// Bytes that encode_wire_column appends for `column`.
std::uint64_t wire_column_bytes(const result_column& column);

// Appends one wire_value for `cell` as a value of `type`.
void encode_wire_value(const result_cell& cell, byte_buffer& out, type_desc type);

// Appends one wire_column. A name longer than max_wire_name_bytes is cut to
// that many bytes, so that its length field stays true.
void encode_wire_column(const result_column& column, byte_buffer& out);

// Reads one wire_column from `in` into `column`, replacing its name, type
// and cells. No count is trusted before it is checked against the bytes
// left in `in`, so a hostile count allocates nothing; values of a class
// that takes no bytes still count one byte each against what is left, so
// their number stays bounded by the frame. A string value gets its own copy
// of its bytes (none for the empty string). On failure the column is left
// empty and the reader's position is unspecified.
// Throws std::bad_alloc when the checked cells cannot be had.
decode_status decode_wire_column(result_column& column, byte_reader& in);

}  // namespace orin::wire
