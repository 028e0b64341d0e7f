// The one little-endian codec of the system. Every byte layout (database
// file, wire frames, binary commands, result cell values) is written and read
// through these functions, field by field with shifts, so the bytes do not
// depend on the host's byte order or on struct padding.
//   put_*     append to a byte_buffer;
//   encode_*  write into a buffer the caller has sized;
//   decode_*  read from a buffer the caller has checked;
//   byte_reader::get_*  consume from the front of a span, false when short.
// Floats travel as their IEEE bit patterns (std::bit_cast), so -0.0 and NaN
// payloads survive a round trip.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace orin {

using byte_buffer = std::vector<std::uint8_t>;

// ---- encode / decode on caller-sized buffers ----

inline void encode_u16(std::uint8_t* dest, std::uint16_t v) {
    dest[0] = static_cast<std::uint8_t>(v);
    dest[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void encode_u32(std::uint8_t* dest, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) dest[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void encode_u64(std::uint8_t* dest, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) dest[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline std::uint16_t decode_u16(const std::uint8_t* src) {
    return static_cast<std::uint16_t>(src[0] | (src[1] << 8));
}
inline std::uint32_t decode_u32(const std::uint8_t* src) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | src[i];
    return v;
}
inline std::uint64_t decode_u64(const std::uint8_t* src) {
    if constexpr (std::endian::native == std::endian::little) {
        // One load where the host's order already is the codec's; the
        // compiler does not merge the byte loop below into one.
        std::uint64_t v;
        std::memcpy(&v, src, sizeof v);
        return v;
    }
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | src[i];
    return v;
}

// ---- put: append to a buffer ----

inline void put_u8(byte_buffer& out, std::uint8_t v) { out.push_back(v); }
inline void put_u16(byte_buffer& out, std::uint16_t v) {
    std::uint8_t b[2];
    encode_u16(b, v);
    out.insert(out.end(), b, b + 2);
}
inline void put_u32(byte_buffer& out, std::uint32_t v) {
    std::uint8_t b[4];
    encode_u32(b, v);
    out.insert(out.end(), b, b + 4);
}
inline void put_u64(byte_buffer& out, std::uint64_t v) {
    std::uint8_t b[8];
    encode_u64(b, v);
    out.insert(out.end(), b, b + 8);
}
inline void put_f32(byte_buffer& out, float v) { put_u32(out, std::bit_cast<std::uint32_t>(v)); }
inline void put_f64(byte_buffer& out, double v) { put_u64(out, std::bit_cast<std::uint64_t>(v)); }
// Appends n raw bytes (none when n is 0; bytes may then be null).
inline void put_bytes(byte_buffer& out, const void* bytes, std::size_t n) {
    if (n == 0) return;
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    out.insert(out.end(), p, p + n);
}

// ---- byte_reader: checked consumption from a span ----

// A cursor over bytes it does not own; the bytes must outlive the reader.
// Every get_* either consumes its whole field and answers true, or answers
// false and consumes nothing (out unchanged). Cheap to copy.
class byte_reader {
public:
    explicit byte_reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    byte_reader(const void* bytes, std::size_t n)
        : bytes_(static_cast<const std::uint8_t*>(bytes), n) {}

    std::size_t remaining() const { return bytes_.size() - pos_; }
    std::size_t position() const { return pos_; }
    bool at_end() const { return pos_ == bytes_.size(); }

    bool get_u8(std::uint8_t& out) {
        if (remaining() < 1) return false;
        out = bytes_[pos_++];
        return true;
    }
    bool get_u16(std::uint16_t& out) { return get_fixed(2, out, decode_u16); }
    bool get_u32(std::uint32_t& out) { return get_fixed(4, out, decode_u32); }
    bool get_u64(std::uint64_t& out) { return get_fixed(8, out, decode_u64); }
    bool get_f32(float& out) {
        std::uint32_t bits = 0;
        if (!get_u32(bits)) return false;
        out = std::bit_cast<float>(bits);
        return true;
    }
    bool get_f64(double& out) {
        std::uint64_t bits = 0;
        if (!get_u64(bits)) return false;
        out = std::bit_cast<double>(bits);
        return true;
    }
    // A view of the next n bytes (valid as long as the underlying bytes);
    // false when fewer than n remain, so a hostile length never leads to an
    // allocation or a read past the end.
    bool get_bytes(std::uint64_t n, std::span<const std::uint8_t>& out) {
        if (n > remaining()) return false;
        out = bytes_.subspan(pos_, static_cast<std::size_t>(n));
        pos_ += static_cast<std::size_t>(n);
        return true;
    }

private:
    template <typename T, typename Decode>
    bool get_fixed(std::size_t width, T& out, Decode decode) {
        if (remaining() < width) return false;
        out = decode(bytes_.data() + pos_);
        pos_ += width;
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace orin
