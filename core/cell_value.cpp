/*
 * Packs values into and out of a result_cell's value bytes in the date_time layout, and owns the
 * cell's text buffer. Each setter leaves the value bytes defined and frees any text; set_cell_text
 * copies the new bytes before releasing the old ones. Integers and floats share one little-endian
 * 8-byte encoding cut to their width, while dates and times are written field by field through the
 * le_codec helpers.
 */
#include "core/cell_value.h"

#include <cstring>

#include "core/le_codec.h"

namespace orin {

namespace {

// Byte offsets inside the 11 value bytes (the date_time layout).
constexpr int year_at = 0;
constexpr int month_at = 2;
constexpr int day_at = 3;
constexpr int time_at = 4;  // hour, minute, second, then the u32 fraction

// Resets the text to null with length 0 so that a later delete[] or cell_text sees an empty
// string.
void clear_text(result_cell& cell) {
    delete[] cell.text;
    cell.text = nullptr;
    cell.text_length = 0;
}

void write_date(std::uint8_t* value, const date& d) {
    encode_u16(value + year_at, d.year);
    value[month_at] = d.month;
    value[day_at] = d.day;
}

void write_time(std::uint8_t* value, const time& t) {
    value[time_at] = t.hour;
    value[time_at + 1] = t.minute;
    value[time_at + 2] = t.second;
    encode_u32(value + time_at + 3, t.fraction);
}

date read_date(const std::uint8_t* value) {
    return date(decode_u16(value + year_at), value[month_at], value[day_at]);
}

time read_time(const std::uint8_t* value) {
    return time(value[time_at], value[time_at + 1], value[time_at + 2], decode_u32(value + time_at + 3));
}

}  // namespace

void set_cell_bits(result_cell& cell, std::uint64_t bits, int width) {
    std::uint8_t bytes[8];
    encode_u64(bytes, bits);
    std::memset(cell.value, 0, result_cell::value_bytes);
    // Only the low width bytes are kept. For example, an i16 of -2 becomes bits 0xfffe and is
    // stored as fe ff, with the rest zero.
    std::memcpy(cell.value, bytes, static_cast<std::size_t>(width));
    clear_text(cell);
}

void set_cell_date(result_cell& cell, const date& value) {
    std::memset(cell.value, 0, result_cell::value_bytes);
    write_date(cell.value, value);
    clear_text(cell);
}

void set_cell_time(result_cell& cell, const time& value) {
    std::memset(cell.value, 0, result_cell::value_bytes);
    write_time(cell.value, value);
    clear_text(cell);
}

void set_cell_date_time(result_cell& cell, const date_time& value) {
    // No memset is needed here: the date and the time together write all 11 value bytes.
    write_date(cell.value, value.date_part);
    write_time(cell.value, value.time_part);
    clear_text(cell);
}

void set_cell_text(result_cell& cell, const char* bytes, std::uint64_t length) {
    if (bytes == nullptr) length = 0;
    if (length > result_cell::max_text_bytes) length = result_cell::max_text_bytes;
    char* copy = nullptr;
    if (length != 0) {
        // Allocating before touching the cell means a throwing new leaves the old value and text
        // in place.
        copy = new char[length];
        std::memcpy(copy, bytes, length);
    }
    std::memset(cell.value, 0, result_cell::value_bytes);
    delete[] cell.text;
    cell.text = copy;
    cell.text_length = static_cast<std::uint16_t>(length);
}

void set_cell_text(result_cell& cell, const xstr& text) {
    set_cell_text(cell, text.data, text.size);
}

std::uint64_t cell_bits(const result_cell& cell, int width) {
    std::uint8_t bytes[8] = {};
    // The upper bytes stay zero, so a narrow value comes back zero-extended. cell_value then casts
    // it back to the signed type.
    std::memcpy(bytes, cell.value, static_cast<std::size_t>(width));
    return decode_u64(bytes);
}

date cell_date(const result_cell& cell) { return read_date(cell.value); }
time cell_time(const result_cell& cell) { return read_time(cell.value); }
date_time cell_date_time(const result_cell& cell) {
    return date_time(read_date(cell.value), read_time(cell.value));
}

}  // namespace orin
