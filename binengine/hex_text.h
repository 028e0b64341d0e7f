// The hex text form of a binary command record: two hexadecimal digits per
// byte, most significant first, nothing between the pairs. Written in
// lowercase; read in either case. Pure functions; safe from any thread.
#pragma once

#include <string>
#include <string_view>

namespace orin::db::nosql {

// The hex text of the bytes ("" for none).
std::string hex_text(std::string_view bytes);

// Decodes a hex command into record (overwritten): floor(length / 2) bytes
// from the pairs of characters; an odd last character is ignored, whatever
// it is (a "\r" left at a line's end, say).
// false (record then empty): fewer than 2 characters; a character of a pair
// that is not a hexadecimal digit, anywhere (the whole text is refused, so
// no byte after it is ever run); or a first byte above 9, which names no
// command.
bool decode_hex_command(std::string_view text, std::string& record);

}  // namespace orin::db::nosql
