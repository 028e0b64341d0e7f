// Reading the body of a get, set, ins or del record: the vkey, the operation
// code and the parameter fields, as views into the body (nothing copied).
//   offset 0   u64 vkey
//   offset 8   u8 cmd_type (ins: ins_cmd_type)
//   offset 9   parameter fields: u16 length L, then L value bytes, each
//              field right after the one before it
// A field of length 0 ends the list (it and every later parameter are
// absent), except ins's first field, which is taken also with length 0. A
// body that ends before a length field (or inside one) ends the list the
// same way. get, ins and del read at most 2 fields, set 3.
// Pure function; the views live as long as the body's bytes.
#pragma once

#include <array>
#include <cstdint>

#include "binengine/binary_command_format.h"

namespace orin::db::nosql {

// One parameter: its value bytes, or absent (no bytes, length 0).
struct param_view {
    const std::uint8_t* bytes = nullptr;
    std::uint16_t length = 0;

    bool is_present() const { return bytes != nullptr; }
};

struct operation_body {
    std::uint64_t vkey = 0;
    std::uint8_t cmd_type = 0;
    std::array<param_view, max_set_params> params{};  // unused places absent
};

// Splits `length` bytes at `body` as a body of `code` (get, set, ins or del).
// false (out unspecified): the body is shorter than 9 bytes, or a field's
// value bytes run past the body's end.
// requires: body points to `length` readable bytes (may be null when 0).
bool read_operation_body(command_code code, const std::uint8_t* body, std::uint64_t length, operation_body& out);

}  // namespace orin::db::nosql
