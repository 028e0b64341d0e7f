// Reading answer columns back in tests: a column's name, type and cells as
// plain values.
#pragma once

#include <cstdint>
#include <string>

#include "core/le_codec.h"
#include "core/result_set.h"

namespace orin::db::nosql::nosql_db::testing {

inline std::string column_name(const orin::result_column& column) { return std::string(column.name.view()); }

inline std::uint64_t u64_cell(const orin::result_column& column, std::uint64_t row) {
    return orin::decode_u64(column.cells[row].value);
}

inline std::string text_cell(const orin::result_column& column, std::uint64_t row) {
    const orin::result_cell& cell = column.cells[row];
    return cell.text == nullptr ? std::string() : std::string(cell.text, cell.text_length);
}

}  // namespace orin::db::nosql::nosql_db::testing
