// The binary engine's text-to-integer readers. Unlike the text engine's
// typed arguments, which must be a whole numeral, these take the value read
// up to the first byte that cannot continue the number (so "12ab" reads 12)
// and answer 0 when nothing was read. All of them:
//   - skip leading blanks and the bytes 0x09..0x0D;
//   - take one optional '+' ('-' as well in the signed readers);
//   - saturate at the type's limit on overflow (the lowest value for a
//     negative signed number), never wrap;
//   - read exactly `length` bytes of text: nothing at or past text[length]
//     is looked at, and text may be null when length is 0.
// Prefixed reading (base 0): "0x"/"0X" hexadecimal, "0b"/"0B" binary, a
// leading "0" octal, else decimal; in the bases 2, 8 and 10 every decimal
// digit counts at its value ("09" is 9, "0b12" is 4). Decimal reading
// (base 10) knows no prefix: "0x10" reads 0, "010" reads 10.
// Pure functions; safe from any thread.
#pragma once

#include <cstdint>
#include <string_view>

namespace orin::db::nosql {

// requires: base is 0 (prefixed) or 10 (decimal).
std::uint64_t parse_u64(std::string_view text, unsigned base);
// Decimal u32 ('+' only).
std::uint32_t parse_dec_u32(std::string_view text);
// Prefixed u32 ('+' only).
std::uint32_t parse_u32(std::string_view text);
// Prefixed signed readers.
std::int32_t parse_i32(std::string_view text);
std::int64_t parse_i64(std::string_view text);

}  // namespace orin::db::nosql
