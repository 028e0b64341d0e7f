// Turning a list answer of a container operation into a command's answer:
// one column of one row per element, in the vector's order.
// Each routine resizes the set to exactly one column (a new set gets one
// unnamed column; an existing first column keeps its name), sets that
// column's type, resizes it to the vector's size and rewrites every row;
// strings a cell held before are freed. The vector is only read.
#pragma once

#include <cstdint>

#include "core/date_time.h"
#include "core/result_set.h"
#include "core/xstring.h"
#include "core/xvector.h"

namespace orin {

void fill_result_i64(const xvector<std::int64_t>& values, result_set& result);
void fill_result_u64(const xvector<std::uint64_t>& values, result_set& result);
void fill_result_float(const xvector<float>& values, result_set& result);
void fill_result_double(const xvector<double>& values, result_set& result);
void fill_result_datetime(const xvector<date_time>& values, result_set& result);
// A string longer than result_cell::max_text_bytes arrives cut to that length
// (see set_cell_text); an empty string gives a null text of length 0.
void fill_result_string(const xvector<xstr>& values, result_set& result);

}  // namespace orin
