/*
 * Splits a get, set, ins or del body into its vkey, its operation code and at most two parameter
 * views (set: three), stopping at a zero length or at a body that ends before a length field.
 */
#include "binengine/operation_body.h"

#include <span>

#include "core/le_codec.h"

namespace orin::db::nosql {

bool read_operation_body(command_code code, const std::uint8_t* body, std::uint64_t length, operation_body& out) {
    // Reset first, so parameter slots past the last field read are absent and nothing from an
    // earlier body is left.
    out = operation_body{};
    orin::byte_reader in(body, static_cast<std::size_t>(length));
    if (!in.get_u64(out.vkey) || !in.get_u8(out.cmd_type)) return false;

    const int max_fields = code == command_code::set ? max_set_params : max_params;
    for (int i = 0; i < max_fields; ++i) {
        std::uint16_t field_length = 0;
        if (!in.get_u16(field_length)) break;
        // Only ins takes a zero-length first field; any other zero length ends the list.
        if (field_length == 0 && !(i == 0 && code == command_code::ins)) break;
        std::span<const std::uint8_t> value;
        if (!in.get_bytes(field_length, value)) return false;
        out.params[static_cast<std::size_t>(i)] = {value.data(), field_length};
    }
    return true;
}

}  // namespace orin::db::nosql
