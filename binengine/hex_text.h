// The hex text form of a binary command record: two hexadecimal digits per
// byte, most significant first, nothing between the pairs. Written in
// lowercase; read in either case. Pure functions; safe from any thread.
#pragma once

#include <string>
#include <string_view>

namespace orin::db::nosql {

// The hex text of the bytes ("" for none).
std::string hex_text(std::string_view bytes);

// Decodes a hex command into record (overwritten): the bytes of the pairs
// of characters up to the first pair holding a character that is not a
// hexadecimal digit (a blank, a "\r" left at a line's end, a letter past
// f), which ends the record; no byte after it is ever decoded or run. An
// odd last character is ignored, whatever it is. So "08zz" and "08 00" are
// the record 08.
// false (record then empty): no byte decoded (fewer than 2 characters, or a
// first pair that is not hexadecimal), or a first byte above 9, which names
// no command.
bool decode_hex_command(std::string_view text, std::string& record);

}  // namespace orin::db::nosql
