// Byte helpers of the grammar engine: bounded pattern search (used by the
// compiler to find closing delimiters) and the signed three-way byte compare
// (used by the matcher for literals).
#pragma once

#include <cstdint>

namespace orin::grammar {

// Index of the first occurrence of pattern[0..pattern_length) lying wholly
// inside text[first..last] (both inclusive), or -1.  Also -1 for a null text
// or pattern, an empty pattern, or first > last.  Patterns of 257 bytes or
// more are searched with a 256-entry shift table; shorter ones by a plain scan.
std::int64_t find_in_range(const char* text, std::int64_t first,
                           std::int64_t last, const char* pattern,
                           std::uint64_t pattern_length);

// 0 when equal; otherwise i + 1 or -(i + 1) at the first differing index i
// (positive when a's byte is greater, bytes compared as signed), so a
// difference at index 0 is never mistaken for equality.  For a common prefix:
// negative when a is shorter, positive when a is longer.
std::int64_t byte_compare(const char* a, std::uint64_t length_a, const char* b,
                          std::uint64_t length_b);

}  // namespace orin::grammar
