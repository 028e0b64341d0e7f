// Turning a list answer of a container operation into a command's answer:
// one column of one row per element, in the vector's order.
// fill_result resizes the set to exactly one column (a new set gets one
// unnamed column; an existing first column keeps its name), sets that
// column's type to T's descriptor, resizes it to the vector's size and
// rewrites every row; strings a cell held before are freed. The vector is
// only read. Allocation failure passes on as std::bad_alloc.
#pragma once

#include <cstdint>
#include <type_traits>

#include "core/cell_value.h"
#include "core/result_set.h"
#include "core/type_desc.h"
#include "core/xstring.h"
#include "core/xvector.h"

namespace orin {

// T is one of the 14 element types. A string longer than
// result_cell::max_text_bytes arrives cut to that length (see
// set_cell_text); an empty string gives a null text of length 0.
template <typename T>
void fill_result(const xvector<T>& values, result_set& result) {
    result.resize(1);
    result_column& column = result[0];
    column.type = desc_for<T>();
    column.resize(values.size);
    for (std::uint64_t i = 0; i < values.size; ++i) {
        if constexpr (std::is_same_v<T, xstr>) {
            set_cell_text(column.cells[i], values[i]);
        } else {
            set_cell_value(column.cells[i], values[i]);
        }
    }
}

}  // namespace orin
