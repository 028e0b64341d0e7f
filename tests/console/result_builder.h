// Builds result sets for the printer tests: named, typed columns filled row
// by row the way the engine's writers fill them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/cell_value.h"
#include "core/result_set.h"
#include "core/type_desc.h"

namespace console_test {

// Appends a column named `name` of `type` and answers it.
inline orin::result_column& add_column(orin::result_set& set, const char* name, orin::element_type type) {
    set.resize(set.count + 1);
    orin::result_column& column = set[set.count - 1];
    column.name.assign(name);
    column.type = orin::desc_of(type);
    return column;
}

template <typename T>
void add_value(orin::result_column& column, const T& value) {
    orin::result_cell cell;
    orin::set_cell_value(cell, value);
    column.cells.push_back(cell);
}

inline void add_text(orin::result_column& column, std::string_view text) {
    orin::result_cell cell;
    orin::set_cell_text(cell, text.data(), text.size());
    column.cells.push_back(cell);
}

}  // namespace console_test
