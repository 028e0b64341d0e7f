// Parameter fields of a binary command, written from value texts. A field is
//   u16 L (little-endian), then L value bytes:
//   i08, u08          1 byte        i16, u16   2 bytes
//   i32, u32, float   4 bytes       i64, u64, double   8 bytes
//   string            the text's bytes as they are (L = their count)
//   date              4: u16 year, u8 month, u8 day
//   time              7: u8 hour, u8 minute, u8 second, u32 nanoseconds
//   datetime          11: the date's 4 bytes, then the time's 7
// Reading of the texts (never refused; what the reading gives is written):
//   i08, i16, i32     parse_i32, low 1, 2 or 4 bytes kept (300 as i08 is 0x2C)
//   u08, u16, u32     parse_u32, low bytes kept
//   i64, u64          parse_i64, parse_u64 with base 0 (binengine/number_text.h)
//   float, double     the longest strtof/strtod-style number at the start
//   date              preset 2020-10-16, then the date reader: a text without
//                     the DDDD-DD-DD pattern keeps the preset, one with it
//                     keeps the digits even when month or day are out of range
//   time              preset 17:34:36.0, then the time reader, likewise
//   datetime          all zero; when the text has at least 11 bytes the date
//                     reader reads the first 10 (its digits kept even when
//                     invalid) and, for a valid date, the time reader the text
//                     after byte 10 (byte 10 separates and is not looked at)
// Pure functions; safe from any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orin::db::nosql {

// One parameter as text: its type code and its text. A parameter with an
// empty text is absent. The text is a view the caller keeps alive.
struct param_text {
    std::uint8_t type = 0;
    std::string_view text;

    bool is_present() const { return !text.empty(); }
};

// Appends the field of `text` read as type `type` to out.
// false (out unchanged): the type code is above 13 (no such type), or a
// string text is longer than a field can carry (65,535 bytes), which would
// otherwise be stored cut.
bool encode_param(std::uint8_t type, std::string_view text, std::string& out);

}  // namespace orin::db::nosql
