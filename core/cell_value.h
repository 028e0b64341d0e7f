// Reading and writing the value of a result_cell, so that no writer or
// reader lays out cell bytes by hand. The 11 value bytes follow the
// date_time layout: integers and floats little-endian from byte 0 (floats as
// their IEEE bits), a date in bytes 0..3 {u16 year, month, day}, a time in
// bytes 4..10 {hour, minute, second, u32 fraction}, a date_time in all 11.
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "core/date_time.h"
#include "core/result_set.h"
#include "core/type_desc.h"

namespace orin {

// Stores a non-string value (one of the 13 fixed-width element types): the
// value bytes are cleared, then written; any text is freed (null, length 0).
template <typename T>
void set_cell_value(result_cell& cell, const T& value);

// Stores a string: the value bytes become zero, the cell gets its own copy of
// the bytes (null for an empty string) and the old text is freed after the
// new one is in place. A text longer than result_cell::max_text_bytes is cut
// to that many bytes (the length field has 16 bits); callers that must not
// answer a cut string refuse such strings before they get here.
void set_cell_text(result_cell& cell, const char* bytes, std::uint64_t length);
void set_cell_text(result_cell& cell, const xstr& text);

// Reads back what set_cell_value stored for type T.
template <typename T>
T cell_value(const result_cell& cell);

// The cell's text; valid until the cell changes or is released.
inline std::string_view cell_text(const result_cell& cell) { return {cell.text, cell.text_length}; }

// ---- implementation ----

// requires: 1 <= width <= 8.
void set_cell_bits(result_cell& cell, std::uint64_t bits, int width);
void set_cell_date(result_cell& cell, const date& value);
void set_cell_time(result_cell& cell, const time& value);
void set_cell_date_time(result_cell& cell, const date_time& value);
std::uint64_t cell_bits(const result_cell& cell, int width);
date cell_date(const result_cell& cell);
time cell_time(const result_cell& cell);
date_time cell_date_time(const result_cell& cell);

template <typename T>
void set_cell_value(result_cell& cell, const T& value) {
    if constexpr (std::is_same_v<T, date>) {
        set_cell_date(cell, value);
    } else if constexpr (std::is_same_v<T, time>) {
        set_cell_time(cell, value);
    } else if constexpr (std::is_same_v<T, date_time>) {
        set_cell_date_time(cell, value);
    } else if constexpr (std::is_same_v<T, float>) {
        set_cell_bits(cell, std::bit_cast<std::uint32_t>(value), 4);
    } else if constexpr (std::is_same_v<T, double>) {
        set_cell_bits(cell, std::bit_cast<std::uint64_t>(value), 8);
    } else {
        static_assert(std::is_integral_v<T> && element_type_for<T>() <= element_type::u64,
                      "strings go through set_cell_text");
        set_cell_bits(cell, static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(value)),
                      static_cast<int>(sizeof(T)));
    }
}

template <typename T>
T cell_value(const result_cell& cell) {
    if constexpr (std::is_same_v<T, date>) {
        return cell_date(cell);
    } else if constexpr (std::is_same_v<T, time>) {
        return cell_time(cell);
    } else if constexpr (std::is_same_v<T, date_time>) {
        return cell_date_time(cell);
    } else if constexpr (std::is_same_v<T, float>) {
        return std::bit_cast<float>(static_cast<std::uint32_t>(cell_bits(cell, 4)));
    } else if constexpr (std::is_same_v<T, double>) {
        return std::bit_cast<double>(cell_bits(cell, 8));
    } else {
        static_assert(std::is_integral_v<T> && element_type_for<T>() <= element_type::u64,
                      "strings are read with cell_text");
        return static_cast<T>(static_cast<std::make_unsigned_t<T>>(cell_bits(cell, static_cast<int>(sizeof(T)))));
    }
}

}  // namespace orin
