/*
 * Splits a login payload into two u32-length-prefixed texts whose views point into the payload's
 * own bytes.
 */
#include "wire/login_payload.h"

#include "core/le_codec.h"

namespace orin::wire {

namespace {

bool get_text(byte_reader& in, std::string_view& text) {
    std::uint32_t length = 0;
    std::span<const std::uint8_t> bytes;
    if (!in.get_u32(length) || !in.get_bytes(length, bytes)) return false;
    text = std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return true;
}

}  // namespace

bool parse_login_payload(std::span<const std::uint8_t> payload, login_fields& out) {
    byte_reader in(payload);
    login_fields fields;
    // Both fields are filled in a local first, so `out` changes only when both parse.
    if (!get_text(in, fields.user) || !get_text(in, fields.password)) return false;
    out = fields;
    return true;
}

}  // namespace orin::wire
