/*
 * Encodes a result_column as a u16 name length, the name cut to max_wire_name_bytes, the three
 * type_desc bytes, a u64 row count and each value, and decodes that form back. place_of gives the
 * offset and width of a type's bytes inside a cell; fixed-width values are copied from there as
 * they are, while strings travel as a u16 length and their bytes. wire_column_bytes gives the size
 * the encoder writes. The decoder checks the row count against the bytes left before it makes any
 * cell.
 */
#include "wire/wire_column.h"

#include <algorithm>
#include <cassert>
#include <span>

#include "core/cell_value.h"

namespace orin::wire {

namespace {

// Where a fixed-width value lives in the cell's 11 value bytes.
struct value_place {
    std::uint8_t offset;
    std::uint8_t width;
};

constexpr std::uint8_t string_class = 2;
constexpr std::uint64_t string_length_bytes = 2;
constexpr std::uint64_t column_fixed_bytes = 2 + 3 + 8;  // name length, type_desc, value count

// The place of a fixed-width value; width 0 for a string and for a class
// whose values take no bytes.
value_place place_of(type_desc type) {
    // Class 0 takes 1, 2, 4 or 8 bytes for size codes 0 to 3, and 8 for any higher code; class 1
    // takes 4 for size code 2 and 8 otherwise.
    switch (type.value_class) {
        case 0:
            switch (type.size_code) {
                case 0: return {0, 1};
                case 1: return {0, 2};
                case 2: return {0, 4};
                default: return {0, 8};
            }
        case 1: return {0, static_cast<std::uint8_t>(type.size_code == 2 ? 4 : 8)};
        case 3: return {0, 4};
        // The only place not at offset 0: its 7 bytes are cell bytes 4 through 10.
        case 4: return {4, 7};
        case 5: return {0, 11};
        default: return {0, 0};
    }
}

std::uint64_t name_bytes(const result_column& column) {
    return std::min<std::uint64_t>(column.name.size, max_wire_name_bytes);
}

// The fewest bytes one value of `type` takes on the wire, counting a value
// of a class without bytes as one (see decode_wire_column).
std::uint64_t least_value_bytes(type_desc type) {
    if (type.value_class == string_class) return string_length_bytes;
    // Used as a divisor in the count check; a zero width is raised to 1 so the division is defined
    // and every row still needs one byte left.
    return std::max<std::uint64_t>(place_of(type).width, 1);
}

bool get_value(byte_reader& in, type_desc type, result_cell& cell) {
    if (type.value_class == string_class) {
        std::uint16_t length = 0;
        std::span<const std::uint8_t> bytes;
        if (!in.get_u16(length) || !in.get_bytes(length, bytes)) return false;
        set_cell_text(cell, reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return true;
    }
    const value_place place = place_of(type);
    std::span<const std::uint8_t> bytes;
    if (!in.get_bytes(place.width, bytes)) return false;
    // Only the type's own bytes are written; the rest of the cell keeps what resize gave it.
    std::copy(bytes.begin(), bytes.end(), cell.value + place.offset);
    return true;
}

}  // namespace

std::uint64_t wire_value_bytes(const result_cell& cell, type_desc type) {
    if (type.value_class == string_class) return string_length_bytes + cell.text_length;
    return place_of(type).width;
}

std::uint64_t wire_column_bytes(const result_column& column) {
    std::uint64_t total = column_fixed_bytes + name_bytes(column);
    if (column.type.value_class == string_class) {
        for (std::uint64_t row = 0; row < column.row_count(); ++row) {
            total += wire_value_bytes(column.cells[row], column.type);
        }
    } else {
        // Fixed widths make the size a product: 3 rows of an 8-byte type add 24.
        total += column.row_count() * place_of(column.type).width;
    }
    return total;
}

void encode_wire_value(const result_cell& cell, byte_buffer& out, type_desc type) {
    if (type.value_class == string_class) {
        put_u16(out, cell.text_length);
        put_bytes(out, cell.text, cell.text_length);
        return;
    }
    const value_place place = place_of(type);
    put_bytes(out, cell.value + place.offset, place.width);
}

void encode_wire_column(const result_column& column, byte_buffer& out) {
    // The same clamp as in wire_column_bytes, so the predicted size and the bytes written agree
    // for long names.
    const std::uint64_t length = name_bytes(column);
    put_u16(out, static_cast<std::uint16_t>(length));
    put_bytes(out, column.name.data, static_cast<std::size_t>(length));
    put_u8(out, column.type.size_code);
    put_u8(out, column.type.sign_class);
    put_u8(out, column.type.value_class);
    put_u64(out, column.row_count());
    for (std::uint64_t row = 0; row < column.row_count(); ++row) {
        encode_wire_value(column.cells[row], out, column.type);
    }
}

decode_status decode_wire_column(result_column& column, byte_reader& in) {
    // Starts from an empty column with an unset type, so every early return leaves nothing behind.
    column.destroy();
    column.type = unset_column_type;
    std::uint16_t name_length = 0;
    std::span<const std::uint8_t> name;
    if (!in.get_u16(name_length)) return decode_status::failure("wire column: name length cut short");
    if (!in.get_bytes(name_length, name)) return decode_status::failure("wire column: name exceeds the bytes left");
    type_desc type;
    std::uint64_t count = 0;
    if (!in.get_u8(type.size_code) || !in.get_u8(type.sign_class) || !in.get_u8(type.value_class)) {
        return decode_status::failure("wire column: type cut short");
    }
    if (!in.get_u64(count)) return decode_status::failure("wire column: value count cut short");
    // Checked before the name is copied or any cell is made, so a huge count fails without
    // allocating: 16 bytes left allow at most 2 u64 values.
    if (count > in.remaining() / least_value_bytes(type)) {
        return decode_status::failure("wire column: value count exceeds the bytes left");
    }
    if (name_length != 0) {
        column.name.resize(name_length, 0);
        std::copy(name.begin(), name.end(), column.name.data);
    }
    column.type = type;
    column.resize(count);
    for (std::uint64_t row = 0; row < count; ++row) {
        if (!get_value(in, type, column.cells[row])) {
            // Frees the cells made so far and unsets the type, the same state as the earlier
            // failures.
            column.destroy();
            column.type = unset_column_type;
            return decode_status::failure("wire column: value exceeds the bytes left");
        }
    }
    return decode_status::success();
}

}  // namespace orin::wire
