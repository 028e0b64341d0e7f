// GB18030 console input: one character of one, two or four bytes to a
// Unicode code point by direct table lookup, and a whole line to UTF-8.
//
// Two-byte table: 126 lead bytes (0x81..0xFE) x 191 trail bytes
// (0x40..0xFE); every valid pair but A9C9 has a character. Its bulk comes
// from the C library's GB18030 converter, and these entries take precedence:
// A1A4 -> U+30FB, A2E3 -> U+E76C, A8BC -> U+E7C7, A8BF -> U+E7C8,
// A989..A995 -> U+E7E7..U+E7F3, FE50..FEA0 -> U+E815..U+E864 in trail order
// (0x7F skipped), A9C9 -> none, plus the fixed rows listed in the source.
// Four-byte sequences: only two runs decode, counted in linear order (fourth
// byte fastest): 81 39 EE 39 .. 82 35 87 38 -> U+3400..U+4DB5 less 52 code
// points, and 95 32 82 36 .. 98 35 F3 36 -> U+20000..U+2A6D6.
// The tables are built once, on first use, and only read afterwards; every
// function here is thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace orin::console {

// The decoder's answer for a byte sequence that is no character.
inline constexpr int gb18030_invalid = -1;

// Decodes the character at the front of bytes[0, available): answers the
// bytes consumed (1, 2 or 4) with its code point, or gb18030_invalid. A zero
// byte, 0x80 and 0xFF are invalid lead bytes; a sequence that the end of the
// range cuts short is invalid. code_point is 0 unless a character was decoded.
// No byte at or past `available` is read, and a byte is read only when the
// ones before it passed.
int gb18030_decoder(const unsigned char* bytes, std::size_t available, std::uint32_t& code_point);

// Converts a GB18030 line to UTF-8. true: utf8 holds the whole line.
// false: some character is invalid, or decodes above U+10FFFF; utf8 is then
// empty and decoded_before_failure holds the count of input bytes decoded
// before the failing character (0 when the first one fails).
bool convert_gb18030_line(const char* line, std::size_t length, std::string& utf8,
                          std::size_t& decoded_before_failure);

// Appends the UTF-8 form of a code point up to U+10FFFF (surrogates are
// written like any other value). false: above U+10FFFF, nothing appended.
bool put_utf8(std::string& out, std::uint32_t code_point);

}  // namespace orin::console
