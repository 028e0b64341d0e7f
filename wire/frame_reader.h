// frame_reader: assembles frames (wire_format.h) from a byte stream that
// arrives in pieces of any size. Bytes behind a complete frame begin the
// next one, so pipelined frames come out one after the other, in order.
//
// Bounds: a declared length above the reader's cap is reported as
// `oversize` as soon as its four bytes are in, before any of its payload is
// looked at; the reader holds at most 4 + cap bytes of an incomplete frame
// plus the piece being appended. Lengths are summed in 64 bits.
//
// The reader owns its bytes. Not thread-safe: one owner at a time (the
// worker that holds a connection, or a client's calling thread). Movable,
// not copyable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace orin::wire {

class frame_reader {
public:
    enum class state {
        incomplete,  // the frame at the front needs more bytes (or none is held)
        frame,       // a whole frame is at the front
        logout,      // the front length field is the logout marker FF FF FF FF
        oversize,    // the front length field declares more than the cap
    };

    // requires: max_payload <= max_payload_bytes.
    explicit frame_reader(std::uint32_t max_payload);
    frame_reader(const frame_reader&) = delete;
    frame_reader& operator=(const frame_reader&) = delete;
    frame_reader(frame_reader&&) = default;
    frame_reader& operator=(frame_reader&&) = default;

    // The cap for every frame looked at from now on (also the one at the
    // front). requires: max_payload <= max_payload_bytes.
    void set_max_payload(std::uint32_t max_payload);
    std::uint32_t max_payload() const { return max_payload_; }

    // Appends a received piece behind the bytes held. Throws std::bad_alloc
    // (reader unchanged) when the memory cannot be had.
    void append(const std::uint8_t* bytes, std::size_t length);

    // What is at the front. On `frame`, `payload` views the frame's payload
    // (exactly its declared length); the view stays valid until the next
    // append, consume or clear. Otherwise `payload` is left as it was.
    state next(std::span<const std::uint8_t>& payload) const;

    // Drops the whole frame at the front; the bytes behind it stay.
    // requires: next() answered `frame`.
    void consume();

    // Drops every byte held.
    void clear();

    // True iff bytes of a frame that is not yet complete are held.
    bool holds_partial() const;

    // Bytes held (whole frames and the partial one).
    std::size_t held_bytes() const { return bytes_.size() - start_; }

private:
    // Frame length declared at the front; requires: held_bytes() >= 4.
    std::uint32_t front_length() const;

    std::vector<std::uint8_t> bytes_;
    std::size_t start_ = 0;  // where the front frame begins in bytes_; the bytes before are consumed
    std::uint32_t max_payload_;
};

}  // namespace orin::wire
