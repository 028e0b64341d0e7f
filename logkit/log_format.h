// The log formatter: a printf-like walk over a format text with its own rules
// (one flag character at most, a precision that means decimal places for
// numbers and an exact byte count for strings, a binary conversion, a hex
// dump option for texts, and conversions that print nothing).
//
// Conversion layout: "%" [flag] [width] ["." precision] [length] conversion
//   flag       one of "-", "+", " ", "#", "0"; a second flag character is taken
//              as the conversion character
//   width      "*" (low byte of the next int argument) or digits, modulo 256
//   precision  "*" (next int argument; negative means none) or digits, 32-bit;
//              0 and a lone "." mean no precision
//   length     hh, h, l, ll, L, z, j, t
//   conversion % c s d i u x X b f F p; any other character prints nothing
//              and takes no argument
// The formatter keeps no state between calls; concurrent calls on distinct
// buffers and argument sources do not interfere.
#pragma once

#include <cstddef>

#include "logkit/format_args.h"

namespace orin::logkit {

// Formats `format` with arguments from `args` into `out`.
//   Storing: characters go to out[0], out[1], ...; once size - 1 are stored a
//   zero byte follows them and every further character is dropped and not
//   counted. Output that ends before the limit gets no terminating zero.
//   Counting: with `out` null (whatever `size`) nothing is stored and every
//   character is counted.
//   `hex` turns on the hex option of %c and %s.
// Answers the number of characters stored or counted (at most INT_MAX), or,
// for a malformed format, minus the offset within `format` of the character
// at which the walk stopped. `stored_out`, when given, receives the number of
// characters stored or counted before the walk ended, malformed or not.
// requires: `format` is zero-terminated.
int log_format(bool hex, char* out, std::size_t size, const char* format, format_args& args,
               std::size_t* stored_out = nullptr);

}  // namespace orin::logkit
