// Conversions of TOML value and key tokens into document values.  The token
// kinds are those of the TOML grammar (toml_grammar_text.h).
#pragma once

#include <cstdint>

#include "core/date_time.h"
#include "core/xstring.h"
#include "core/xvector.h"
#include "grammar/token.h"

namespace orin::toml {

// Appends to `out` the bytes a string token stands for: basic strings with
// their escapes, literal strings unchanged, multi-line forms without the
// line break after the opener and with line-ending backslashes joined.  Any
// other text gives nothing.
void convert_string(const char* text, std::uint64_t length, orin::xstr& out);

// A basic string body: bytes copied; \xHH one byte; \uHHHH and \UHHHHHHHH
// the code point as UTF-8 (above 0x10FFFF ends the body); the escape table's
// letters; any other backslash and the byte after it are dropped.
void convert_basic_body(const char* text, std::uint64_t length, orin::xstr& out);

// The parts of a key token (rule `key`): one per bare or quoted key of a
// dotted key, else one.  Double-quoted parts are converted like basic
// strings, single-quoted ones copied, bare ones taken as written.
void key_parts(const orin::grammar::token* key, orin::xvector<orin::xstr>& parts);

// An integer token (rule `integer`): sign, base prefix and underscores
// handled; accumulated in 64 bits, wrapping on overflow.
std::int64_t convert_integer(const orin::grammar::token* integer);

// A float token (rule `float`), independent of the process locale: inf and
// nan with an optional sign, else the text without underscores, cut to its
// first 95 bytes, read with "." as the decimal point.
double convert_float(const orin::grammar::token* number);

// DDDD-DD-DD and HH:MM:SS[.fraction] texts (validated by the callbacks);
// the fraction is scaled to nanoseconds, digits past the ninth ignored.
orin::date convert_date(const char* text);
orin::time convert_time(const char* text, std::uint64_t length);

}  // namespace orin::toml
