// Turning one argument token of a typed command (get, set, ins, del) into a
// value of an element type: one reader per element type, all of the same
// shape, so every executor reads keys, values, counts, positions and list
// handles by the same rule.
//
// A token is read as exactly its `length` bytes from `text`: nothing at or
// past text[length] is looked at (the bytes after a bare token belong to the
// rest of the command). A token of length 0 (an absent argument, an empty
// quoted one) is the empty text, whatever its pointer; the pointer may then
// be null.
//
// The rule per type (true = accepted, value set; false = refused, value
// unchanged):
//   i08, i16, i32   str_to_i32 over the token; every byte of the token must
//                   belong to the number; i08/i16 keep the low 8/16 bits
//   i64             str_to_i64, likewise
//   u08, u16, u32   str_to_u32 (no minus sign), likewise; u08/u16 keep the
//                   low 8/16 bits
//   u64             str_to_u64, likewise; also the rule of every count,
//                   position and list handle, whatever the key type
//   float, double   read_float_prefix (engine/float_text.h) must take the
//                   whole token; float is rounded straight to single precision
//   date            date::parse: the first 10 bytes; the rest is not looked at
//   time            time::parse: the first 8 bytes and an optional fraction
//   datetime        at least 11 bytes: date::parse over the token, then
//                   time::parse from byte 11; byte 10 is any separator
//   string          a copy of the token's bytes; never refused
// The empty token therefore reads as 0 for every integer type, +0.0 for
// float and double and the empty string, and is refused for date, time and
// datetime. An integer numeral beyond its parser's range reads as the
// parser's limit (the parsers saturate, never wrap), provided every byte of
// the token still belongs to the numeral.
// Pure functions; only the string reader allocates (the caller owns out).
#pragma once

#include <cstdint>

#include "core/date_time.h"
#include "core/xstring.h"
#include "engine/command_tokenizer.h"

namespace orin::db::nosql::nosql_db {

bool parse_typed_token(const command_token& token, std::int8_t& out);
bool parse_typed_token(const command_token& token, std::int16_t& out);
bool parse_typed_token(const command_token& token, std::int32_t& out);
bool parse_typed_token(const command_token& token, std::int64_t& out);
bool parse_typed_token(const command_token& token, std::uint8_t& out);
bool parse_typed_token(const command_token& token, std::uint16_t& out);
bool parse_typed_token(const command_token& token, std::uint32_t& out);
bool parse_typed_token(const command_token& token, std::uint64_t& out);
bool parse_typed_token(const command_token& token, float& out);
bool parse_typed_token(const command_token& token, double& out);
bool parse_typed_token(const command_token& token, orin::date& out);
bool parse_typed_token(const command_token& token, orin::time& out);
bool parse_typed_token(const command_token& token, orin::date_time& out);
// On std::bad_alloc out is unchanged and the exception passes on.
bool parse_typed_token(const command_token& token, orin::xstr& out);

}  // namespace orin::db::nosql::nosql_db
