// The answer records of a command: a result_set of typed result_columns,
// each holding one result_cell per row.
// Ownership: the set owns its column array, a column its name and cells, a
// cell its text. The caller of the engine creates a set empty and releases
// it (destroy or the destructor). Growth of the columns of a set and of the
// rows of a column: to n > capacity reserves 2n and moves every slot of the
// old capacity; shrinking releases nothing and growing again within the
// capacity shows the old elements, so writers assign every element they add.
// Writing a row: cells.push_back(filled_cell) (grow by one, then assign).
// Thread safety: none; a set belongs to one caller at a time.
#pragma once

#include <cstdint>

#include "core/type_desc.h"
#include "core/xstring.h"
#include "core/xvector.h"

namespace orin {

// One value. `value` is laid out as a date_time: numbers little-endian from
// byte 0, a date in bytes 0..3, a time in bytes 4..10, a date_time in all 11;
// all zero for a string. core/cell_value.h reads and writes these bytes.
// Copies are deep (assign); a move takes the text.
struct result_cell {
    static constexpr int value_bytes = 11;
    // The longest text a cell carries (the length field has 16 bits).
    static constexpr std::uint64_t max_text_bytes = 0xFFFF;

    std::uint8_t value[value_bytes] = {};
    char* text = nullptr;           // owned copy of a string value (no terminator), or null
    std::uint16_t text_length = 0;  // bytes in text

    result_cell() = default;
    result_cell(const result_cell& source) { assign(source); }
    result_cell& operator=(const result_cell& source) {
        if (this != &source) assign(source);
        return *this;
    }
    result_cell(result_cell&& source) noexcept;
    result_cell& operator=(result_cell&& source) noexcept;
    ~result_cell() { destroy(); }

    // Becomes an independent copy of source (value bytes, text, length).
    // On std::bad_alloc the cell is unchanged.
    void assign(const result_cell& source);
    // Frees text; text null, text_length 0, and the first value byte 0.
    void destroy();
};

struct result_column {
    xstr name;                          // the column's title; often empty
    type_desc type = unset_column_type;  // the type of every cell
    xvector<result_cell> cells;         // the rows

    // Sets the row count to n by the growth rule; new rows are empty cells.
    void resize(std::uint64_t n) { cells.resize(n); }
    std::uint64_t row_count() const { return cells.size; }
    // Releases every cell of the array (all of its capacity) and the name;
    // the column is then empty (its type is kept).
    void destroy();
};

// Not copyable (one owner); a move hands the columns over.
struct result_set {
    result_column* columns = nullptr;  // owned array of `capacity` columns, or null
    std::uint64_t count = 0;           // columns in use
    std::uint64_t capacity = 0;        // columns allocated

    result_set() = default;
    result_set(const result_set&) = delete;
    result_set& operator=(const result_set&) = delete;
    result_set(result_set&& other) noexcept;
    result_set& operator=(result_set&& other) noexcept;
    ~result_set() { destroy(); }

    // Sets the column count to n by the growth rule; new columns are empty,
    // unnamed and of type unset_column_type. Throws std::bad_alloc (set
    // unchanged) when the memory cannot be had.
    void resize(std::uint64_t n);
    // Releases every column of the array and the array: {null, 0, 0}.
    void destroy();

    // requires: i < count.
    result_column& operator[](std::uint64_t i) { return columns[i]; }
    const result_column& operator[](std::uint64_t i) const { return columns[i]; }
};

}  // namespace orin
