#include "engine/get/get_columns.h"

namespace orin::db::nosql::nosql_db {

result_column& answer_column(result_set& out, type_desc type) {
    out.resize(1);
    result_column& column = out[0];
    column.type = type;
    return column;
}

void put_u64_answer(std::uint64_t value, result_set& out) { put_single_answer(value, out); }

void put_flag_answer(bool value, result_set& out) {
    put_single_answer(static_cast<std::uint8_t>(value ? 1 : 0), out);
}

void put_text_answer(std::string_view text, result_set& out) {
    result_cell cell;
    set_cell_text(cell, text.data(), text.size());
    answer_column(out, desc_of(element_type::string)).cells.push_back(std::move(cell));
}

}  // namespace orin::db::nosql::nosql_db
