// Console columns of a UTF-8 text, as the result table printer pads by them.
// Pure function; thread-safe.
#pragma once

#include <cstdint>
#include <string_view>

namespace orin::console {

// Walks the text as UTF-8: a printable ASCII byte (0x20..0x7E) counts 1,
// any other one-byte character 0, every character of two, three or four
// bytes 2. A byte that cannot start a character (10xxxxxx, 0xF8..0xFF), a
// continuation byte of the wrong form, or a character cut by the end of the
// text ends the walk: the answer is the width counted before it.
std::uint64_t display_width(std::string_view text);

}  // namespace orin::console
