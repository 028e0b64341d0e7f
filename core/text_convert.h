// Small text conversions of the core library: unsigned numbers to text and
// a command token {pointer, length} to an owned xstr.
#pragma once

#include <cstdint>

#include "core/xstring.h"

namespace orin {

// "0x" and the lowercase hexadecimal digits without leading zeros ("0x0" for 0).
xstr u64_to_hex(std::uint64_t value);

// The decimal digits without leading zeros ("0" for 0).
xstr u64_to_decimal(std::uint64_t value);

// out becomes a copy of the `length` bytes at text (empty when text is null);
// out's buffer is reused when it is large enough. text may point into out.
// Always answers true (the shape of the argument parsers it stands among).
bool text_to_xstring(const char* text, std::uint64_t length, xstr& out);

}  // namespace orin
