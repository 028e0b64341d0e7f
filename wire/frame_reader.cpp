#include "wire/frame_reader.h"

#include <cassert>

#include "core/le_codec.h"
#include "wire/wire_format.h"

namespace orin::wire {

namespace {

// A buffer that once held a large frame gives its memory back when it
// empties, so an idle connection keeps no more than this.
constexpr std::size_t kept_capacity_bytes = 64 * 1024;

}  // namespace

frame_reader::frame_reader(std::uint32_t max_payload) : max_payload_(max_payload) {
    assert(max_payload <= max_payload_bytes);
}

void frame_reader::set_max_payload(std::uint32_t max_payload) {
    assert(max_payload <= max_payload_bytes);
    max_payload_ = max_payload;
}

void frame_reader::append(const std::uint8_t* bytes, std::size_t length) {
    if (length == 0) return;
    if (start_ != 0) {
        // Consumed frames are dropped here, once per piece, rather than at
        // every consume: many small pipelined frames cost one move.
        bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(start_));
        start_ = 0;
    }
    bytes_.insert(bytes_.end(), bytes, bytes + length);
}

std::uint32_t frame_reader::front_length() const { return decode_u32(bytes_.data() + start_); }

frame_reader::state frame_reader::next(std::span<const std::uint8_t>& payload) const {
    const std::uint64_t held = held_bytes();
    if (held < length_field_bytes) return state::incomplete;
    const std::uint32_t length = front_length();
    if (length == logout_length) return state::logout;
    if (length > max_payload_) return state::oversize;
    if (held < length_field_bytes + std::uint64_t{length}) return state::incomplete;
    payload = std::span<const std::uint8_t>(bytes_.data() + start_ + length_field_bytes, length);
    return state::frame;
}

void frame_reader::consume() {
    const std::uint64_t frame_bytes = length_field_bytes + std::uint64_t{front_length()};
    assert(frame_bytes <= held_bytes());
    start_ += static_cast<std::size_t>(frame_bytes);
    if (start_ == bytes_.size()) clear();
}

void frame_reader::clear() {
    bytes_.clear();
    start_ = 0;
    if (bytes_.capacity() > kept_capacity_bytes) bytes_.shrink_to_fit();
}

bool frame_reader::holds_partial() const {
    std::span<const std::uint8_t> ignored;
    return held_bytes() != 0 && next(ignored) == state::incomplete;
}

}  // namespace orin::wire
