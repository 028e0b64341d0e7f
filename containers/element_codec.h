// Encoding of one element (a key or a value) in a container body of the
// database file, the same for every kind:
//   i08..u64      1, 2, 4 or 8 bytes, little-endian (two's complement)
//   float/double  the IEEE bits, 4 or 8 bytes little-endian
//   string        u64 length n, then the n bytes (any value, no terminator)
//   date          u16 year, u8 month, u8 day                     (4 bytes)
//   time          u8 hour, u8 minute, u8 second, u32 fraction    (7 bytes)
//   datetime      the date's 4 bytes, then the time's 7          (11 bytes)
// put_* append to a std::string through the caller-sized encoders of
// core/le_codec.h; get_* consume from a byte_reader and answer false on
// short data, consuming then at most what they checked.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>

#include "containers/element_rules.h"
#include "core/date_time.h"
#include "core/le_codec.h"
#include "core/xstring.h"

namespace orin::db::nosql::nosql_db {

// Appends the low `width` bytes of v, little-endian. requires: width is 1, 2, 4 or 8.
inline void put_le(std::string& out, std::uint64_t v, int width) {
    std::uint8_t bytes[8];
    switch (width) {
        case 1: bytes[0] = static_cast<std::uint8_t>(v); break;
        case 2: orin::encode_u16(bytes, static_cast<std::uint16_t>(v)); break;
        case 4: orin::encode_u32(bytes, static_cast<std::uint32_t>(v)); break;
        default: orin::encode_u64(bytes, v); break;
    }
    out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(width));
}

inline void put_u64(std::string& out, std::uint64_t v) { put_le(out, v, 8); }

template <typename T>
void put_element(std::string& out, const T& v) {
    if constexpr (std::is_integral_v<T>) {
        put_le(out, static_cast<std::make_unsigned_t<T>>(v), static_cast<int>(sizeof(T)));
    } else if constexpr (std::is_same_v<T, float>) {
        put_le(out, std::bit_cast<std::uint32_t>(v), 4);
    } else if constexpr (std::is_same_v<T, double>) {
        put_le(out, std::bit_cast<std::uint64_t>(v), 8);
    } else if constexpr (std::is_same_v<T, orin::xstr>) {
        put_u64(out, v.size);
        if (v.size != 0) out.append(v.data, static_cast<std::size_t>(v.size));
    } else if constexpr (std::is_same_v<T, orin::date>) {
        put_le(out, v.year, 2);
        put_le(out, v.month, 1);
        put_le(out, v.day, 1);
    } else if constexpr (std::is_same_v<T, orin::time>) {
        put_le(out, v.hour, 1);
        put_le(out, v.minute, 1);
        put_le(out, v.second, 1);
        put_le(out, v.fraction, 4);
    } else {
        static_assert(std::is_same_v<T, orin::date_time>);
        const orin::date d = v.date_part;
        const orin::time t = v.time_part;
        put_element(out, d);
        put_element(out, t);
    }
}

// The fewest bytes one element of T takes in a body (a string: its length).
template <typename T>
constexpr std::uint64_t min_element_bytes() {
    if constexpr (std::is_same_v<T, orin::xstr>) {
        return 8;
    } else if constexpr (std::is_same_v<T, orin::date>) {
        return 4;
    } else if constexpr (std::is_same_v<T, orin::time>) {
        return 7;
    } else if constexpr (std::is_same_v<T, orin::date_time>) {
        return 11;
    } else {
        return sizeof(T);
    }
}

// Reads one element into out. false: the data is short, or a string is
// longer than a stored string may be (element_rules.h); out is then
// unspecified and the reader may have advanced. A string's buffer is sized
// only after its bytes are known to be there.
template <typename T>
bool get_element(orin::byte_reader& in, T& out) {
    if constexpr (std::is_same_v<T, std::int8_t> || std::is_same_v<T, std::uint8_t>) {
        std::uint8_t b = 0;
        if (!in.get_u8(b)) return false;
        out = static_cast<T>(b);
        return true;
    } else if constexpr (std::is_integral_v<T> && sizeof(T) == 2) {
        std::uint16_t b = 0;
        if (!in.get_u16(b)) return false;
        out = static_cast<T>(b);
        return true;
    } else if constexpr (std::is_integral_v<T> && sizeof(T) == 4) {
        std::uint32_t b = 0;
        if (!in.get_u32(b)) return false;
        out = static_cast<T>(b);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        std::uint64_t b = 0;
        if (!in.get_u64(b)) return false;
        out = static_cast<T>(b);
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        return in.get_f32(out);
    } else if constexpr (std::is_same_v<T, double>) {
        return in.get_f64(out);
    } else if constexpr (std::is_same_v<T, orin::xstr>) {
        std::uint64_t n = 0;
        std::span<const std::uint8_t> bytes;
        if (!in.get_u64(n) || n > max_stored_string_bytes || !in.get_bytes(n, bytes)) return false;
        out.resize(n, 0);
        if (n != 0) std::memcpy(out.data, bytes.data(), static_cast<std::size_t>(n));
        return true;
    } else if constexpr (std::is_same_v<T, orin::date>) {
        std::uint16_t year = 0;  // fields of packed records are not bound by reference
        std::uint8_t month = 0;
        std::uint8_t day = 0;
        if (!in.get_u16(year) || !in.get_u8(month) || !in.get_u8(day)) return false;
        out = orin::date(year, month, day);
        return true;
    } else if constexpr (std::is_same_v<T, orin::time>) {
        std::uint8_t hour = 0;
        std::uint8_t minute = 0;
        std::uint8_t second = 0;
        std::uint32_t fraction = 0;
        if (!in.get_u8(hour) || !in.get_u8(minute) || !in.get_u8(second) || !in.get_u32(fraction)) return false;
        out = orin::time(hour, minute, second, fraction);
        return true;
    } else {
        static_assert(std::is_same_v<T, orin::date_time>);
        orin::date d;
        orin::time t;
        if (!get_element(in, d) || !get_element(in, t)) return false;
        out = orin::date_time(d, t);
        return true;
    }
}

}  // namespace orin::db::nosql::nosql_db
