// The eleven terminal callbacks of the TOML reader: lexical rules (blanks,
// comments, keys, strings, numbers, dates and times) matched in code rather
// than by the grammar.  Each answers a childless token of kind rule id + 2
// over the bytes it accepts, or null after raising the furthest failure
// position to where the match broke down.  None reads past the bytes left.
#pragma once

#include <cstdint>

#include "grammar/grammar_linker.h"

namespace orin::toml {

constexpr std::uint64_t toml_callback_count = 11;

// In registration order: ws, line_comment, quoted_key, bare_key, string,
// uint_bin, uint_hex, uint_dec, uint_oct, local_date, local_time.
extern const orin::grammar::callback_registration toml_callbacks[toml_callback_count];

}  // namespace orin::toml
