// Reading of container keys that a command writes as numbers (vkeys).
// Pure functions over a byte range; they never read outside it and need no
// terminating zero. Safe to call from any thread.
#pragma once

#include <cstdint>

namespace orin::db::nosql::nosql_db {

// Reads a decimal number from text[0, length): skips blanks and the bytes
// 0x09..0x0D, takes one optional '+' (a '-' is no sign and ends the reading),
// then decimal digits while they last. Writes to `stop` the index where the
// reading ended (`length` when every byte was read). A digit that would carry
// the value past 2^64 - 1 ends the reading at that digit, so a number that
// does not fit in 64 bits is never read whole (it must not wrap onto a small
// vkey). requires: text != nullptr or length == 0.
std::uint64_t text_to_integer(const char* text, std::uint64_t length, std::uint64_t& stop);

// Reads a bare container key token as a vkey: hexadecimal ("0x1F", "0X1f",
// "0x" reads as 0) when the token's second byte is 'x' or 'X', else decimal
// with text_to_integer (a leading 0 is only a digit: "031" is 31). The empty
// token reads as 0. True iff the whole token was read and the number fits in
// 64 bits; `vkey` is written either way. The range check against the slot
// count is the caller's.
bool read_vkey_text(const char* text, std::uint64_t length, std::uint64_t& vkey);

}  // namespace orin::db::nosql::nosql_db
