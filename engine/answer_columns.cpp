/*
 * Builds the answer columns that the create, kvs and erase verbs write into a caller's result set.
 * set_column gives a column its name and type, and put_u64_row and put_text_row each append one
 * locally built cell, moved into the column's cells. The listing and answer helpers combine these,
 * addressing listing columns as offsets from a caller-chosen first column.
 */
#include "engine/answer_columns.h"

#include <cassert>
#include <cstring>

#include "core/le_codec.h"
#include "core/text_convert.h"

namespace orin::db::nosql::nosql_db {

void set_column(result_set& out, std::uint64_t index, std::string_view name, orin::type_desc type) {
    assert(index < out.count);
    result_column& column = out.columns[index];
    // The name is replaced before copying; an empty name stays empty, and otherwise resize answers
    // the buffer the bytes are copied into.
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
    // The assert keeps the text within the 16-bit length field, so the cast below keeps the whole
    // length; an empty text leaves the cell without a buffer.
    assert(text.size() <= max_cell_text_bytes);
    orin::result_cell cell;
    if (!text.empty()) {
        cell.text = new char[text.size()];
        std::memcpy(cell.text, text.data(), text.size());
        cell.text_length = static_cast<std::uint16_t>(text.size());
    }
    column.cells.push_back(std::move(cell));
}

namespace {

// Offsets from first: with first = 2, "count" lands in column 4 and "vtype" in column 7.
enum listing_column : std::uint64_t { vkey_column, vkey_hex, count, ctype, ktype, vtype };

}  // namespace

void set_listing_columns(result_set& out, std::uint64_t first) {
    const orin::type_desc u64_type = orin::desc_of(orin::element_type::u64);
    const orin::type_desc string_type = orin::desc_of(orin::element_type::string);
    set_column(out, first + vkey_column, "vkey", u64_type);
    set_column(out, first + vkey_hex, "vkey(hex)", string_type);
    set_column(out, first + count, "count", u64_type);
    set_column(out, first + ctype, "ctype", string_type);
    set_column(out, first + ktype, "ktype", string_type);
    set_column(out, first + vtype, "vtype", string_type);
}

void put_listing_row(result_set& out, std::uint64_t first, std::uint64_t vkey, std::uint64_t container_count,
                     std::string_view kind, std::string_view key_type, std::string_view value_type) {
    put_u64_row(out.columns[first + vkey_column], vkey);
    // The hex text is a temporary that lives until this statement ends, and put_text_row copies it
    // before then.
    put_text_row(out.columns[first + vkey_hex], orin::u64_to_hex(vkey).view());
    put_u64_row(out.columns[first + count], container_count);
    put_text_row(out.columns[first + ctype], kind);
    put_text_row(out.columns[first + ktype], key_type);
    put_text_row(out.columns[first + vtype], value_type);
}

void put_vkey_answer(result_set& out, std::uint64_t vkey) {
    // The set is made exactly two columns first, so set_column's index precondition holds.
    out.resize(2);
    set_column(out, 0, "vkey", orin::desc_of(orin::element_type::u64));
    set_column(out, 1, "vkey(hex)", orin::desc_of(orin::element_type::string));
    put_u64_row(out.columns[0], vkey);
    put_text_row(out.columns[1], orin::u64_to_hex(vkey).view());
}

void put_erase_answer(result_set& out, std::uint64_t vkey) {
    out.resize(1);
    set_column(out, 0, "erase vkey", orin::desc_of(orin::element_type::u64));
    put_u64_row(out.columns[0], vkey);
}

}  // namespace orin::db::nosql::nosql_db
