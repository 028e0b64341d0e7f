// Integer text parsing for keys, values, positions, counts and list handles.
// Form: leading blanks (0x20 and 0x09..0x0D), one optional sign ("+"; "-"
// only in the signed parsers), then a base prefix: "0x"/"0X" hexadecimal,
// "0b"/"0B" binary, a lone leading "0" octal, else decimal. In bases 2, 8
// and 10 every byte '0'..'9' is a digit weighted by the base (so "09" is 9
// and "0b12" is 4); base 16 adds 'a'..'f' and 'A'..'F'.
//
// Stop index (when `stop` is not null): first set to the whole text length;
// set to the index of the first byte that cannot continue the number; left
// at the whole length when the digits run to the end or the value overflows.
// A token counts as a number only when the stop index equals its length.
//
// Overflow never wraps: it answers the type's limit (the lowest value for a
// negative signed number) at once, also when more digits follow.
//
// Two forms of each parser:
//   (text, stop)          the text runs to its NUL byte;
//   (text, length, stop)  the text is exactly `length` bytes; nothing at or
//                         past text[length] is read, and a 0x00 byte inside
//                         is an ordinary non-digit.
// A null text answers 0 with the stop index 0. All are pure functions.
#pragma once

#include <cstdint>

namespace orin {

std::uint64_t str_to_u64(const char* text, std::uint64_t* stop);
std::uint64_t str_to_u64(const char* text, std::uint64_t length, std::uint64_t* stop);

std::uint32_t str_to_u32(const char* text, std::uint64_t* stop);
std::uint32_t str_to_u32(const char* text, std::uint64_t length, std::uint64_t* stop);

std::int64_t str_to_i64(const char* text, std::uint64_t* stop);
std::int64_t str_to_i64(const char* text, std::uint64_t length, std::uint64_t* stop);

std::int32_t str_to_i32(const char* text, std::uint64_t* stop);
std::int32_t str_to_i32(const char* text, std::uint64_t length, std::uint64_t* stop);

}  // namespace orin
