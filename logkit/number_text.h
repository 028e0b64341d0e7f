// Number-to-text routines of the log formatter and the log-line prefix:
// decimal, hexadecimal and binary texts of integers, the runtime's "%f" text
// of a double, and left padding. Pure functions; thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orin::logkit {

// Decimal digits; "0" for zero. Narrower values widen losslessly.
std::string decimal_text(std::uint64_t value);

// "-" and the digits of the magnitude for a negative value; the most negative
// value of every width is written correctly.
std::string decimal_text(std::int64_t value);

// Hexadecimal without leading zeros, lowercase unless `upper_case`. With
// `even_length`, an odd number of digits gets one "0" in front and zero
// gives "00"; otherwise zero gives "0".
std::string hex_text(std::uint64_t value, bool upper_case = false, bool even_length = false);

// Each hexadecimal digit (either case) of `hex` as its four binary digits;
// empty when `hex` holds any other character.
std::string binary_text(std::string_view hex);

// The C runtime's "%f" text: optional "-", digits, ".", six decimals
// ("inf", "nan" and their signed forms for the special values).
std::string float_text(double value);

// `text` with `fill` characters put in front until it is `width` long; a text
// already that long is returned unchanged.
std::string pad_left(std::string text, std::size_t width, char fill = '0');

}  // namespace orin::logkit
