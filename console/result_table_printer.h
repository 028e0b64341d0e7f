// The console table format of every answer: an empty line, a header line of
// column names centred in hyphens, and one line per row with cells padded
// to the column's width in console columns (display_width). Example, for a
// u64 column "id" (7, 12345) and a string column "name" ("ab", "中文"):
//
//   |--id---|-name-|␠
//   | 7     | ab   |
//   | 12345 | 中文 |
//
// The row count is the first column's; a set whose columns disagree is
// refused with a one-line message instead of a table.
// No lock is taken: the set must not change while it is printed, and two
// threads must not print at once (standard output is shared).
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "core/result_set.h"

namespace orin::console {

// Bytes of gathered table text past which the next row starts a new write.
inline constexpr std::size_t table_piece_bytes = 4096;

// Receives one piece of table text; pieces end at line boundaries.
using table_sink = std::function<void(std::string_view piece)>;

// Builds the table text of `set` and hands it to `write` in pieces: before a
// row is added, more than table_piece_bytes gathered are handed over and
// gathering starts again. Writes nothing for a set without columns. A set
// whose columns hold different row counts gets a refusal line instead.
void write_table_text(const result_set& set, const table_sink& write);

// Prints the table of `set` on standard output (nothing for a set without
// columns): flushes stdout, writes the pieces past stdio's buffer with the
// console on UTF-8, flushes again and leaves stdout unbuffered, so that
// later stdio text stays in order with later tables.
void result_table_printer(const result_set& set);

}  // namespace orin::console
