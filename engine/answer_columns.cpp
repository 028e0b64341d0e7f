#include "engine/answer_columns.h"

#include <cassert>
#include <cstring>

#include "core/le_codec.h"

namespace orin::db::nosql::nosql_db {

void set_column(result_set& out, std::uint64_t index, std::string_view name, orin::type_desc type) {
    assert(index < out.count);
    result_column& column = out.columns[index];
    column.name = orin::xstr{};
    if (!name.empty()) std::memcpy(column.name.resize(name.size(), 0), name.data(), name.size());
    column.type = type;
}

void put_u64_row(result_column& column, std::uint64_t value) {
    orin::result_cell cell;
    orin::encode_u64(cell.value, value);
    column.cells.push_back(std::move(cell));
}

void put_text_row(result_column& column, std::string_view text) {
    assert(text.size() <= max_cell_text_bytes);
    orin::result_cell cell;
    if (!text.empty()) {
        cell.text = new char[text.size()];
        std::memcpy(cell.text, text.data(), text.size());
        cell.text_length = static_cast<std::uint16_t>(text.size());
    }
    column.cells.push_back(std::move(cell));
}

}  // namespace orin::db::nosql::nosql_db
