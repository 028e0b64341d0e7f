/*
 * Turns a result set into console table text and writes it in pieces that end at line boundaries.
 * write_table_text first checks that every column has the first column's row count and refuses
 * otherwise. measure then renders every cell to text once and takes each column's width as the
 * widest of its cells and its name. put_header and put_row lay out lines from those widths, and
 * result_table_printer sends the pieces straight to the console in UTF-8, past stdio.
 */
#include "console/result_table_printer.h"

#include <cstdio>
#include <string>
#include <vector>

#include "console/cell_text.h"
#include "console/display_width.h"
#include "platform/console.h"

namespace orin::console {

namespace {

// One rendered cell with its width in console columns, measured once so that laying out a row
// needs no further measuring.
struct cell_entry {
    std::string text;
    std::uint64_t width;
};

// name views the set's own name storage, so the set must outlive these columns; width ends up at
// least name_width and every cell's width, which keeps the subtractions in put_header and put_row
// from wrapping.
struct table_column {
    std::string_view name;
    std::uint64_t name_width;
    std::uint64_t width;
    std::vector<cell_entry> cells;
};

// The first column whose row count differs from the first column's, or
// set.count when they all agree.
std::uint64_t first_ragged_column(const result_set& set) {
    // Reads columns[0] unconditionally: callers must already have checked set.count > 0, as
    // write_table_text does.
    const std::uint64_t rows = set.columns[0].cells.size;
    for (std::uint64_t c = 1; c < set.count; ++c) {
        if (set.columns[c].cells.size != rows) return c;
    }
    return set.count;
}

std::vector<table_column> measure(const result_set& set) {
    const std::uint64_t rows = set.columns[0].cells.size;
    std::vector<table_column> columns(set.count);
    for (std::uint64_t c = 0; c < set.count; ++c) {
        const result_column& source = set.columns[c];
        table_column& column = columns[c];
        column.cells.reserve(rows);
        column.width = 0;
        for (std::uint64_t r = 0; r < rows; ++r) {
            std::string text = value_to_text(source.type, source.cells.data[r]);
            const std::uint64_t width = display_width(text);
            column.cells.push_back({std::move(text), width});
            if (width > column.width) column.width = width;
        }
        column.name = source.name.view();
        column.name_width = display_width(column.name);
        if (column.name_width > column.width) column.width = column.name_width;
    }
    return columns;
}

void put_header(std::string& out, const std::vector<table_column>& columns) {
    out += "\n|-";
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const table_column& column = columns[c];
        const std::uint64_t spare = column.width - column.name_width;
        // Example: width 7 and name "id" of width 2 give spare 5, left 2, right 3, so the header
        // shows "--id---".
        const std::uint64_t left = spare / 2;  // an odd hyphen goes to the right
        out.append(left, '-');
        out += column.name;
        out.append(spare - left, '-');
        // The hyphen on each side of a name matches the space on each side of a row cell, so the
        // bars of the header line up with those of the rows.
        out += c + 1 < columns.size() ? "-|-" : "-| ";
    }
    out += '\n';
}

void put_row(std::string& out, const std::vector<table_column>& columns, std::uint64_t row) {
    out += "| ";
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const cell_entry& cell = columns[c].cells[row];
        out += cell.text;
        // Cells are left-aligned: the padding goes after the text, width minus the cell's own
        // width.
        out.append(columns[c].width - cell.width, ' ');
        out += c + 1 < columns.size() ? " | " : " |";
    }
    out += '\n';
}

void write_refusal(const result_set& set, std::uint64_t column, const table_sink& write) {
    char line[160];
    // 160 bytes hold the message even when all three counts have 20 digits.
    const int length = std::snprintf(line, sizeof line,
                                     "result not printed: column %llu holds %llu rows, the first column %llu\n",
                                     static_cast<unsigned long long>(column),
                                     static_cast<unsigned long long>(set.columns[column].cells.size),
                                     static_cast<unsigned long long>(set.columns[0].cells.size));
    write(std::string_view(line, static_cast<std::size_t>(length)));
}

}  // namespace

void write_table_text(const result_set& set, const table_sink& write) {
    if (set.count == 0) return;
    const std::uint64_t ragged = first_ragged_column(set);
    if (ragged != set.count) {
        write_refusal(set, ragged, write);
        return;
    }
    const std::vector<table_column> columns = measure(set);
    const std::uint64_t rows = set.columns[0].cells.size;
    std::string gathered;
    put_header(gathered, columns);
    for (std::uint64_t r = 0; r < rows; ++r) {
        // The size is checked before each row is added, so a piece may pass table_piece_bytes by
        // up to one row, and the header travels with the first rows.
        if (gathered.size() > table_piece_bytes) {
            write(gathered);
            gathered.clear();
        }
        put_row(gathered, columns, r);
    }
    // With zero rows, only the header is written, here.
    if (!gathered.empty()) write(gathered);
}

void result_table_printer(const result_set& set) {
    if (set.count == 0) return;
    // Flushes pending stdio text first, so that it reaches the console before the table, which is
    // written directly.
    std::fflush(stdout);
    write_table_text(set, [](std::string_view piece) {
        platform::set_console_output_cp(platform::utf8_code_page);
        platform::write_console(piece.data(), piece.size());
    });
    std::fflush(stdout);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
}

}  // namespace orin::console
