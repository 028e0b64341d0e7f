// The answer records of a command: a result_set of typed result_columns,
// each holding one result_cell per row.
// Ownership: the set owns its columns, a column its name and rows, a cell
// its text. The caller of the engine creates a set empty and releases it
// (destroy or the destructor). Growth of the columns of a set and of the
// rows of a column: to n > capacity reserves 2n and moves every slot of the
// old capacity; shrinking releases nothing and growing again within the
// capacity shows the old elements, so writers assign every element they add.
// The array that growing an empty set or column to one element makes
// (capacity 2) lies inside its owner, so a one-row answer of one column
// allocates nothing but its text; larger arrays are on the heap.
// Writing a row: grow the column by one row, then fill its new last cell.
// Thread safety: none; a set belongs to one caller at a time.
#pragma once

#include <cstdint>

#include "core/type_desc.h"
#include "core/xstring.h"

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

// The rows of a column: {data, size, capacity} by the growth rule above,
// whose first array (two cells) lies inside the object. Copies are deep
// (same capacity, every slot copied); a move takes a heap array, or moves
// the two inner cells over.
struct result_rows {
    result_cell* data = nullptr;  // null before the first growth; else `capacity` cells
    std::uint64_t size = 0;       // rows in use
    std::uint64_t capacity = 0;   // cells in the array

    result_rows() = default;
    result_rows(const result_rows& other) { copy_from(other); }
    result_rows& operator=(const result_rows& other);
    result_rows(result_rows&& other) noexcept { take(other); }
    result_rows& operator=(result_rows&& other) noexcept;
    ~result_rows() { destroy(); }

    // Sets size to n by the growth rule; new rows are empty cells. Throws
    // std::bad_alloc (rows unchanged) when the memory cannot be had.
    void resize(std::uint64_t n) {
        if (n > capacity) grow_to(n);
        size = n;
    }
    // Grows by one row holding a copy of (or, moved, the) cell.
    void push_back(const result_cell& cell);
    void push_back(result_cell&& cell);
    // Releases every cell of the array (all of its capacity) and the array;
    // the rows are then {null, 0, 0}.
    void destroy();

    // requires: i < size (i < capacity for slots kept after a shrink).
    result_cell& operator[](std::uint64_t i) { return data[i]; }
    const result_cell& operator[](std::uint64_t i) const { return data[i]; }
    // The rows in use; valid until the next growth or destroy.
    result_cell* begin() { return data; }
    result_cell* end() { return data + size; }
    const result_cell* begin() const { return data; }
    const result_cell* end() const { return data + size; }
    bool is_empty() const { return size == 0; }

private:
    static constexpr std::uint64_t inner_capacity = 2;

    void grow_to(std::uint64_t n);
    void copy_from(const result_rows& other);
    void take(result_rows& other) noexcept;
    bool is_inner() const { return data == inner_; }

    result_cell inner_[inner_capacity];
};

struct result_column {
    xstr name;                          // the column's title; often empty
    type_desc type = unset_column_type;  // the type of every cell
    result_rows cells;                  // the rows

    // Sets the row count to n by the growth rule; new rows are empty cells.
    void resize(std::uint64_t n) { cells.resize(n); }
    std::uint64_t row_count() const { return cells.size; }
    // Releases every cell of the array (all of its capacity) and the name;
    // the column is then empty (its type is kept).
    void destroy();
};

// Not copyable (one owner); a move hands the columns over.
struct result_set {
    result_column* columns = nullptr;  // null before the first growth; else `capacity` columns
    std::uint64_t count = 0;           // columns in use
    std::uint64_t capacity = 0;        // columns in the array

    result_set() = default;
    result_set(const result_set&) = delete;
    result_set& operator=(const result_set&) = delete;
    result_set(result_set&& other) noexcept { take(other); }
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

private:
    static constexpr std::uint64_t inner_capacity = 2;

    void take(result_set& other) noexcept;
    bool is_inner() const { return columns == inner_; }

    result_column inner_[inner_capacity];
};

}  // namespace orin
