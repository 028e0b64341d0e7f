// Decoding one UTF-8 sequence by its bit patterns (used by the grammar
// engine). Overlong forms, surrogates and values up to 0x1FFFFF pass; only
// the lead and continuation bit patterns are tested.
#pragma once

#include <cstdint>

namespace orin {

// Decodes the sequence at p into out and answers its length (1 to 4), or -1
// (out 0) for a lead byte 10xxxxxx or 11111xxx or a following byte that is
// not 10xxxxxx. Bytes are read one at a time and reading stops at the first
// byte that fails, so a NUL-terminated text is never read past its zero.
// requires: p is not null.
std::int8_t utf8_decode(const char* p, std::uint32_t& out);

}  // namespace orin
