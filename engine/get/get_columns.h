// Writing the answer of a get command: one typed, unnamed column in the
// first column of the caller's result set. A single answer adds one row
// after the column's rows; a list answer is written by fill_result
// (core/fill_result.h), which sets the column's row count to the list's
// length (zero rows included) and overwrites those rows. On the empty
// result set every caller hands in, the column is the whole answer.
// Cells follow core/cell_value.h: numbers little-endian in their own width
// (never sign-extended), dates in bytes 0..3, times in 4..10, date_times in
// 0..10, strings as the cell's own copy. Nothing written points into the
// container or into the caller's lists.
// Allocation failure passes on as std::bad_alloc.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "core/cell_value.h"
#include "core/result_set.h"
#include "core/type_desc.h"
#include "core/xstring.h"

namespace orin::db::nosql::nosql_db {

// The first column of out, typed `type` (out grows to one column if empty).
result_column& answer_column(result_set& out, type_desc type);

// A count, index, rank or list handle: one u64 row.
void put_u64_answer(std::uint64_t value, result_set& out);
// A truth value: one u08 row holding 1 or 0.
void put_flag_answer(bool value, result_set& out);
// A name: one string row holding a copy of text.
void put_text_answer(std::string_view text, result_set& out);

// The new last row of the first column of out, typed `type`: the cell to
// write the answer into (it may show an earlier value; the writer sets it
// whole). Valid until out changes.
result_cell& new_answer_row(result_set& out, type_desc type);

// One element of type T as one row of T's column, written in place.
template <typename T>
void put_single_answer(const T& value, result_set& out) {
    result_cell& cell = new_answer_row(out, desc_for<T>());
    if constexpr (std::is_same_v<T, orin::xstr>) {
        set_cell_text(cell, value);
    } else {
        set_cell_value(cell, value);
    }
}

}  // namespace orin::db::nosql::nosql_db
