/*
 * Places every get answer in the first column of the result set, retyping that column on each
 * call; a single answer grows the column by one row and hands back the last cell, which the put
 * functions then fill.
 */
#include "engine/get/get_columns.h"

namespace orin::db::nosql::nosql_db {

result_column& answer_column(result_set& out, type_desc type) {
    out.resize(1);
    result_column& column = out[0];
    column.type = type;
    return column;
}

result_cell& new_answer_row(result_set& out, type_desc type) {
    result_column& column = answer_column(out, type);
    column.resize(column.row_count() + 1);
    return column.cells[column.row_count() - 1];
}

void put_u64_answer(std::uint64_t value, result_set& out) { put_single_answer(value, out); }

void put_flag_answer(bool value, result_set& out) {
    put_single_answer(static_cast<std::uint8_t>(value ? 1 : 0), out);
}

void put_text_answer(std::string_view text, result_set& out) {
    set_cell_text(new_answer_row(out, desc_of(element_type::string)), text.data(), text.size());
}

}  // namespace orin::db::nosql::nosql_db
