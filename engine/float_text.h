// Reading a float or a double from a bounded text, independent of the
// process locale (the programs run under a Chinese UTF-8 locale; the decimal
// point is always the full stop).
//
// Accepted form, as the C library's strtof/strtod read it: leading blanks and
// 0x09..0x0D, one optional sign, then a decimal number (digits with at most
// one full stop, optional exponent e/E[sign]digits), a hexadecimal number
// ("0x"/"0X", hexadecimal digits with at most one full stop, optional
// exponent p/P[sign]digits), "inf", "infinity", "nan" or "nan(...)", letters
// in either case. An incomplete exponent, prefix or parenthesis is not part of
// the number. The value is rounded once, to nearest with ties to even, to the
// target precision (a float is never read as a double first). Out of range:
// overflow gives the infinity of the sign, underflow zero of the sign.
#pragma once

#include <cstdint>

namespace orin::db::nosql::nosql_db {

// Reads the longest number at the start of text[0, length) and answers how
// many bytes it took (0 when no number starts there; value is then +0).
// Nothing at or past text[length] is read; text may be null when length is 0.
std::uint64_t read_float_prefix(const char* text, std::uint64_t length, float& value);
std::uint64_t read_float_prefix(const char* text, std::uint64_t length, double& value);

}  // namespace orin::db::nosql::nosql_db
