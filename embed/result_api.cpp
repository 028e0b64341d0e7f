// The C result API over the engine's result records. The C side sees the
// records as opaque types; the casts below are the only place where those
// names meet the engine's own records.
#include <climits>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "console/result_table_printer.h"
#include "core/cell_value.h"
#include "core/result_set.h"
#include "embed/kept_result_set.h"
#include "embed/vyr_embed.h"

namespace {

// One overload per opaque C type: each turns the host's handle back into the engine record it
// stands for, and a null handle stays null.
const orin::result_set* records(const result_set* set) { return reinterpret_cast<const orin::result_set*>(set); }
const orin::result_column* records(const result_column* column) {
    return reinterpret_cast<const orin::result_column*>(column);
}
const orin::result_cell* records(const result_cell* cell) { return reinterpret_cast<const orin::result_cell*>(cell); }

// The column at index, or null when the index is negative or not below the count.
const orin::result_column* column_at(const orin::result_set* set, int index) {
    // The negative test comes before the cast to unsigned, so -1 cannot wrap to a huge value and
    // slip past the bound; index 3 with a count of 3 answers null.
    if (set == nullptr || index < 0 || static_cast<std::uint64_t>(index) >= set->count) return nullptr;
    return &set->columns[index];
}

// Shared by every numeric reader: a null cell answers a value-initialised T, that is 0 or 0.0;
// otherwise cell_value reads the cell with T's width.
template <typename T>
T read_cell(const result_cell* cell) {
    return cell == nullptr ? T{} : orin::cell_value<T>(*records(cell));
}

}  // namespace

extern "C" {

void del_datas(result_set* set) {
    // Columns, cells and texts are freed; the emptied set is kept for the
    // thread's next command.
    orin::embed::release_result_set(reinterpret_cast<orin::result_set*>(set));
}

// The row count comes from the first column alone; a set without columns answers 0 instead of
// touching columns[0].
std::uint64_t rows_of(const result_set* set) {
    const orin::result_set* records_of = records(set);
    if (records_of == nullptr || records_of->count == 0) return 0;
    return records_of->columns[0].row_count();
}

std::uint64_t cols_of(const result_set* set) { return set == nullptr ? 0 : records(set)->count; }

const result_column* col_of(const result_set* set, int index) {
    return reinterpret_cast<const result_column*>(column_at(records(set), index));
}

const char* col_name(int* length_out, const result_set* set, int index) {
    const orin::result_column* column = column_at(records(set), index);
    // A name longer than INT_MAX bytes cannot be reported through the int out-parameter, so it
    // answers null; length_out is written only after that check passes.
    if (column == nullptr || column->name.size > static_cast<std::uint64_t>(INT_MAX)) return nullptr;
    if (length_out != nullptr) *length_out = static_cast<int>(column->name.size);
    return column->name.data;
}

int val_size(const result_column* column) {
    if (column == nullptr) return 0;
    // Codes 0 to 2 map to 2^code bytes (code 2 gives 4, as for an i32 column); every higher code
    // answers 8.
    switch (records(column)->type.size_code) {
        case 0: return 1;
        case 1: return 2;
        case 2: return 4;
        default: return 8;
    }
}

int val_type(const result_column* column) {
    if (column == nullptr) return -1;
    const std::uint8_t value_class = records(column)->type.value_class;
    // Classes 0 to 5 pass through as they are; any higher class answers -1.
    return value_class <= 5 ? value_class : -1;
}

int val_sign(const result_column* column) {
    if (column == nullptr) return -1;
    return records(column)->type.sign_class == 0 ? 0 : 1;
}

const result_cell* at(std::uint64_t row, std::uint64_t column, const result_set* set) {
    const orin::result_set* records_of = records(set);
    // Each column is bounded by its own row count, not by rows_of, so a row past that column's
    // cells answers null.
    if (records_of == nullptr || column >= records_of->count) return nullptr;
    const orin::result_column& cells_of = records_of->columns[column];
    if (row >= cells_of.row_count()) return nullptr;
    return reinterpret_cast<const result_cell*>(&cells_of.cells.data[row]);
}

std::int8_t as_int8(const result_cell* cell) { return read_cell<std::int8_t>(cell); }
std::uint8_t as_uint8(const result_cell* cell) { return read_cell<std::uint8_t>(cell); }
std::int16_t as_int16(const result_cell* cell) { return read_cell<std::int16_t>(cell); }
std::uint16_t as_uint16(const result_cell* cell) { return read_cell<std::uint16_t>(cell); }
std::int32_t as_int32(const result_cell* cell) { return read_cell<std::int32_t>(cell); }
std::uint32_t as_uint32(const result_cell* cell) { return read_cell<std::uint32_t>(cell); }
std::int64_t as_int64(const result_cell* cell) { return read_cell<std::int64_t>(cell); }
std::uint64_t as_uint64(const result_cell* cell) { return read_cell<std::uint64_t>(cell); }
float as_float(const result_cell* cell) { return read_cell<float>(cell); }
double as_double(const result_cell* cell) { return read_cell<double>(cell); }

// A cell whose text pointer is null copies nothing whatever its stored length. length stays 0
// unless bytes were copied, so a failed allocation answers length 0; when out is null nobody can
// receive the bytes, so they are freed here.
void as_str(char** out, std::uint64_t* length_out, const result_cell* cell) {
    char* bytes = nullptr;
    std::uint64_t length = 0;
    if (cell != nullptr) {
        const orin::result_cell& source = *records(cell);
        const std::size_t wanted = source.text == nullptr ? 0 : source.text_length;
        bytes = static_cast<char*>(std::malloc(wanted));
        if (bytes != nullptr && wanted > 0) {
            std::memcpy(bytes, source.text, wanted);
            length = wanted;
        }
    }
    if (out != nullptr) *out = bytes;
    if (length_out != nullptr) *length_out = length;
    if (out == nullptr) std::free(bytes);
}

void as_date(int* year, int* month, int* day, const result_cell* cell) {
    // A null cell reads as the all-zero date rather than being dereferenced; each field pointer is
    // optional.
    const orin::date value = cell == nullptr ? orin::date(0, 0, 0) : orin::cell_date(*records(cell));
    if (year != nullptr) *year = value.year;
    if (month != nullptr) *month = value.month;
    if (day != nullptr) *day = value.day;
}

void as_time(int* hour, int* minute, int* second, int* fraction, const result_cell* cell) {
    const orin::time value = cell == nullptr ? orin::time(0, 0, 0, 0) : orin::cell_time(*records(cell));
    if (hour != nullptr) *hour = value.hour;
    if (minute != nullptr) *minute = value.minute;
    if (second != nullptr) *second = value.second;
    if (fraction != nullptr) *fraction = static_cast<int>(value.fraction);
}

// Both readers run on the same cell, so a datetime cell fills both parts and a null cell gives
// zeros for all seven fields.
void as_datetime(int* year, int* month, int* day, int* hour, int* minute, int* second, int* fraction,
                 const result_cell* cell) {
    as_date(year, month, day, cell);
    as_time(hour, minute, second, fraction, cell);
}

void print(const result_set* set) {
    if (set == nullptr) return;
    try {
        orin::console::result_table_printer(*records(set));
    } catch (const std::exception&) {
        // No exception may cross into the C host; a table too large for the
        // memory left is not printed.
    }
}

}  // extern "C"
