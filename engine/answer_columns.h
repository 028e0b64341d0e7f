// Writing the answer columns of the database-level verbs (create, kvs,
// erase) of both engines into a command's result set: naming a column and appending rows of
// u64 values or texts. The set is owned by the command's caller.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/result_set.h"
#include "core/type_desc.h"

namespace orin::db::nosql::nosql_db {

// Longest text a result cell carries whole (its length field is 16 bits).
inline constexpr std::uint64_t max_cell_text_bytes = orin::result_cell::max_text_bytes;

// Gives column `index` of `out` its name and type. requires: index < out.count.
void set_column(result_set& out, std::uint64_t index, std::string_view name, orin::type_desc type);

// Appends one row holding value (8 bytes little-endian) to a u64 column.
void put_u64_row(result_column& column, std::uint64_t value);

// Appends one row holding a copy of text to a string column.
// requires: text.size() <= max_cell_text_bytes.
void put_text_row(result_column& column, std::string_view text);

// The six columns of a container listing (kvs) from column `first` of out
// on: "vkey" (u64), "vkey(hex)", "count" (u64), "ctype", "ktype", "vtype"
// (strings). requires: out.count >= first + 6.
void set_listing_columns(result_set& out, std::uint64_t first);

// One row of those columns: the vkey, its hex text, the container's count,
// its kind's text and its key and value type names.
// requires: the columns were set by set_listing_columns with this `first`.
void put_listing_row(result_set& out, std::uint64_t first, std::uint64_t vkey, std::uint64_t count,
                     std::string_view kind, std::string_view key_type, std::string_view value_type);

// The answer of a create: the set is made 2 columns, "vkey" (u64) and
// "vkey(hex)" (string: "0x" and the lowercase hex digits, "0x0" for 0), and
// each gets one row for vkey after the rows it held.
void put_vkey_answer(result_set& out, std::uint64_t vkey);

// The answer of an erase: the set is made 1 column, "erase vkey" (u64), and
// it gets one row for vkey after the rows it held.
void put_erase_answer(result_set& out, std::uint64_t vkey);

}  // namespace orin::db::nosql::nosql_db
