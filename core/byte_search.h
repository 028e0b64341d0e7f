// Finding a byte pattern in a byte range, and splitting a text at a separator.
// The searched range is given by the index of its LAST byte: it holds
// last + 1 bytes, and last = UINT64_MAX (one less than zero) is the empty range.
// Patterns of up to 256 bytes are searched by trying every start; longer
// ones by the quick-search method (a shift table over the byte next to the
// window). Both answer the same index; bytes compare by equality only.
// Pure functions; nothing outside [data, data + last] is read.
#pragma once

#include <cstdint>

#include "core/xstring.h"
#include "core/xvector.h"

namespace orin {

// Index of the first occurrence of the pattern lying wholly inside
// data[0..last], or -1 (also for a null data or pattern, an empty range or
// an empty pattern).
std::int64_t find_bytes(const char* data, std::uint64_t last, const char* pattern, std::uint64_t pattern_length);

// Start index of the last occurrence inside data[0..last], or -1 as above.
std::int64_t rfind_bytes(const char* data, std::uint64_t last, const char* pattern, std::uint64_t pattern_length);

// Appends the pieces of text[0..length) between separators to out (its
// earlier elements stay). A leading separator or two adjacent ones give an
// empty piece unless skip_empty; a trailing separator never gives an empty
// last piece. An empty text gives nothing; a text without the separator,
// or any text split at an empty separator, gives one piece: the whole text.
void split(const char* text, std::uint64_t length, const xstr& separator, xvector<xstr>& out, bool skip_empty);

}  // namespace orin
