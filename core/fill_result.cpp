/*
 * Fills a result_set with a single column holding one cell per vector element, in the vector's
 * order. A shared helper sizes the set and the column, then each element is written to its row:
 * numbers and date_times through set_cell_value, strings through set_cell_text.
 */
#include "core/fill_result.h"

#include "core/cell_value.h"
#include "core/type_desc.h"

namespace orin {

namespace {

// The one column every routine writes, typed and sized to the vector.
template <typename T>
result_column& single_column(const xvector<T>& values, result_set& result) {
    // Resizing to one column keeps an existing first column and its name, so only the column's
    // type and row count are set here.
    result.resize(1);
    result_column& column = result[0];
    column.type = desc_for<T>();
    column.resize(values.size);
    return column;
}

template <typename T>
void fill_values(const xvector<T>& values, result_set& result) {
    result_column& column = single_column(values, result);
    for (std::uint64_t i = 0; i < values.size; ++i) set_cell_value(column.cells[i], values[i]);
}

}  // namespace

// Each typed entry point is fill_values for its element type, so the column's descriptor comes
// from desc_for of that type.
void fill_result_i64(const xvector<std::int64_t>& values, result_set& result) { fill_values(values, result); }
void fill_result_u64(const xvector<std::uint64_t>& values, result_set& result) { fill_values(values, result); }
void fill_result_float(const xvector<float>& values, result_set& result) { fill_values(values, result); }
void fill_result_double(const xvector<double>& values, result_set& result) { fill_values(values, result); }
void fill_result_datetime(const xvector<date_time>& values, result_set& result) { fill_values(values, result); }

void fill_result_string(const xvector<xstr>& values, result_set& result) {
    result_column& column = single_column(values, result);
    for (std::uint64_t i = 0; i < values.size; ++i) set_cell_text(column.cells[i], values[i]);
}

}  // namespace orin
