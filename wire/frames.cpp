/*
 * Builds the protocol's frames and decodes ok answers. Each builder works out the payload size in
 * 64 bits and refuses sizes above max_payload_bytes, so the u32 that put_frame_length writes never
 * wraps; it then reserves once and appends. put_ok_answer sizes its columns with wire_column_bytes
 * and writes them with encode_wire_column. decode_ok_answer bounds the column count by the bytes
 * left, then reads each column with decode_wire_column.
 */
#include "wire/frames.h"

#include <cassert>

namespace orin::wire {

namespace {

// The fewest bytes a wire_column takes: name length, type, value count.
constexpr std::uint64_t least_column_bytes = 2 + 3 + 8;

// Casts without a check: every caller here has bounded the payload by max_payload_bytes or passes
// a constant.
void put_frame_length(byte_buffer& out, std::uint64_t payload) {
    put_u32(out, static_cast<std::uint32_t>(payload));
}

}  // namespace

bool put_request_frame(byte_buffer& out, std::string_view text) {
    if (text.size() > max_payload_bytes) return false;
    out.reserve(out.size() + length_field_bytes + text.size());
    put_frame_length(out, text.size());
    put_bytes(out, text.data(), text.size());
    return true;
}

bool put_login_frame(byte_buffer& out, std::string_view user, std::string_view password) {
    // Summed in 64 bits so large texts cannot wrap; a 3-byte user and a 5-byte password give
    // length 16.
    const std::uint64_t payload = std::uint64_t{8} + user.size() + password.size();
    if (payload > max_payload_bytes) return false;
    out.reserve(out.size() + length_field_bytes + payload);
    put_frame_length(out, payload);
    put_u32(out, static_cast<std::uint32_t>(user.size()));
    put_bytes(out, user.data(), user.size());
    put_u32(out, static_cast<std::uint32_t>(password.size()));
    put_bytes(out, password.data(), password.size());
    return true;
}

void put_logout_frame(byte_buffer& out) { put_u32(out, logout_length); }

void put_status_answer(byte_buffer& out, answer_status status) {
    put_frame_length(out, status_answer_payload_bytes);
    put_u8(out, static_cast<std::uint8_t>(status));
}

bool put_ok_answer(byte_buffer& out, const result_set& set) {
    std::uint64_t payload = ok_answer_header_bytes;
    // Stops as soon as the running total passes the cap, before anything is appended, so a refusal
    // leaves `out` untouched.
    for (std::uint64_t i = 0; i < set.count; ++i) {
        payload += wire_column_bytes(set[i]);
        if (payload > max_payload_bytes) return false;
    }
    const std::size_t start = out.size();
    out.reserve(start + length_field_bytes + payload);
    put_frame_length(out, payload);
    put_u8(out, static_cast<std::uint8_t>(answer_status::ok));
    put_u64(out, set.count);
    for (std::uint64_t i = 0; i < set.count; ++i) encode_wire_column(set[i], out);
    // Holds only while encode_wire_column writes exactly what wire_column_bytes counts.
    assert(out.size() - start == length_field_bytes + payload);
    return true;
}

bool read_answer_status(std::span<const std::uint8_t> payload, answer_status& status) {
    if (payload.empty()) return false;
    const std::uint8_t first = payload[0];
    if (first != static_cast<std::uint8_t>(answer_status::ok) &&
        first != static_cast<std::uint8_t>(answer_status::failed)) {
        return false;
    }
    status = static_cast<answer_status>(first);
    return true;
}

decode_status decode_ok_answer(std::span<const std::uint8_t> payload, result_set& out) {
    byte_reader in(payload);
    std::uint8_t status = 0;
    std::uint64_t count = 0;
    if (!in.get_u8(status)) return decode_status::failure("answer: status missing");
    if (status != static_cast<std::uint8_t>(answer_status::ok)) {
        return decode_status::failure("answer: status is not ok");
    }
    if (!in.get_u64(count)) return decode_status::failure("answer: column count cut short");
    // Every column takes at least 13 bytes, so with 40 bytes left at most 3 columns pass, and a
    // larger count is refused before resize allocates.
    if (count > in.remaining() / least_column_bytes) {
        return decode_status::failure("answer: column count exceeds the bytes left");
    }
    out.resize(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        const decode_status column = decode_wire_column(out[i], in);
        if (!column.ok()) {
            // Drops the columns already decoded, so a failure leaves `out` empty.
            out.destroy();
            return column;
        }
    }
    if (!in.at_end()) {
        out.destroy();
        return decode_status::failure("answer: bytes behind the last column");
    }
    return decode_status::success();
}

}  // namespace orin::wire
