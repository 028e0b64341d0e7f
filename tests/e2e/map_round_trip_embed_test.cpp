// libvyr_embed.so driven through its C API: maps of every value type are
// built and changed by exec, read cell by cell, backed up, cleared,
// restored and read again; the two readings must be equal.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "embed/vyr_embed.h"
#include "tests/e2e/map_round_trip_script.h"
#include "tests/support/child_process.h"

namespace {

// Runs one command; true when exec answered a set (which is then released).
bool run(const std::string& command) {
    // exec gets the command's bytes with an explicit length; only whether an answer came back
    // matters here, so the set is released without being read.
    result_set* answer = exec(command.data(), static_cast<int>(command.size()));
    del_datas(answer);
    return answer != nullptr;
}

// Renders one cell by its column's value class: 0 is an integer chosen by size and sign, 1 is
// floating point, 2 is a string, and any other class goes to the date and time fields. For
// example, the m_i16 cell holding -32768 has class 0, sign 0 and size 2, so it reads through
// as_int16 and gives "-32768".
std::string cell_text(const result_column* column, const result_cell* cell) {
    char buffer[96];
    switch (val_type(column)) {
        case 0: {
            // A sign code of 0 reads as signed; any other code reads as unsigned.
            const bool is_signed = val_sign(column) == 0;
            switch (val_size(column)) {
                case 1: return is_signed ? std::to_string(as_int8(cell)) : std::to_string(as_uint8(cell));
                case 2: return is_signed ? std::to_string(as_int16(cell)) : std::to_string(as_uint16(cell));
                case 4: return is_signed ? std::to_string(as_int32(cell)) : std::to_string(as_uint32(cell));
                // Any size other than 1, 2 or 4 is read as 64 bits.
                default: return is_signed ? std::to_string(as_int64(cell)) : std::to_string(as_uint64(cell));
            }
        }
        case 1:
            if (val_size(column) == 4) {
                // The float is widened to double for printf. Nine significant digits are enough to
                // tell any two floats apart, and seventeen are enough for doubles, so a changed
                // value cannot print the same.
                std::snprintf(buffer, sizeof buffer, "%.9g", double{as_float(cell)});
            } else {
                std::snprintf(buffer, sizeof buffer, "%.17g", as_double(cell));
            }
            return buffer;
        case 2: {
            char* bytes = nullptr;
            std::uint64_t length = 0;
            as_str(&bytes, &length, cell);
            // A null buffer counts as empty, and the length, not a terminator, bounds the copy.
            // The quotes added below make an empty string visible in the rendering.
            std::string text(bytes == nullptr ? "" : bytes, length);
            std::free(bytes);
            return "'" + text + "'";
        }
        default: {
            int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, fraction = 0;
            as_datetime(&year, &month, &day, &hour, &minute, &second, &fraction, cell);
            // The column's value class is appended, so a date and a time whose seven fields print
            // alike still render differently.
            std::snprintf(buffer, sizeof buffer, "%d-%d-%d %d:%d:%d.%d/%d", year, month, day, hour, minute, second,
                          fraction, val_type(column));
            return buffer;
        }
    }
}

// Every answer of the reads, rendered cell by cell with its column's name
// and type ("refused" for a command that failed).
std::vector<std::string> read_all() {
    std::vector<std::string> out;
    for (const std::string& command : vyr_test::round_trip_reads()) {
        // Each read runs on its own; a null answer is recorded as refused and the loop goes on, so
        // one failing read cannot hide the others.
        result_set* answer = exec(command.data(), static_cast<int>(command.size()));
        if (answer == nullptr) {
            out.push_back(command + ": refused");
            continue;
        }
        std::string text = command + ":";
        // Columns are outer and rows inner, so each column's name comes before all of its cells,
        // for example "get \"m_i32\" all: [] 3 4 5".
        for (std::uint64_t c = 0; c < cols_of(answer); ++c) {
            const result_column* column = col_of(answer, static_cast<int>(c));
            int name_length = 0;
            const char* name = col_name(&name_length, answer, static_cast<int>(c));
            // The name is taken by its returned length and may be null; an empty name shows as
            // "[]".
            text += " [" + std::string(name == nullptr ? "" : name, static_cast<std::size_t>(name_length)) + "]";
            for (std::uint64_t r = 0; r < rows_of(answer); ++r) {
                text.append(" ").append(cell_text(column, at(r, c, answer)));
            }
        }
        // The set is released only after every cell has been rendered through at().
        del_datas(answer);
        out.push_back(text);
    }
    return out;
}

bool contains(const std::vector<std::string>& answers, const std::string& part) {
    for (const std::string& answer : answers) {
        if (answer.find(part) != std::string::npos) return true;
    }
    return false;
}

TEST(MapRoundTripEmbed, ReadsTheSameAfterBackupClearAndRestore) {
    // The failure message names the command that was not answered.
    for (const std::string& command : vyr_test::round_trip_build()) EXPECT_TRUE(run(command)) << command;
    const std::vector<std::string> before = read_all();

    const std::string folder = vyr_test::make_temp_folder();
    const std::string file = folder + "/maps.db";
    // The backup goes to a file in a fresh folder.
    EXPECT_TRUE(run("backup " + file));
    EXPECT_TRUE(run("clear"));
    // After clear a read of a built map must fail, so the later equal reading can only come from
    // the restore.
    EXPECT_FALSE(run("get \"m_i08\" all"));
    EXPECT_TRUE(run("restore " + file));
    // The folder is deleted right after the restore, so the second reading cannot depend on the
    // file.
    std::filesystem::remove_all(folder);

    EXPECT_EQ(read_all(), before);
    // Without this check, two readings made only of refusals would compare equal.
    EXPECT_FALSE(contains(before, "refused"));
    // Key 5 holds the first value because key 1 was re-keyed to 5; the string keeps its inner
    // space.
    EXPECT_TRUE(contains(before, "get \"m_string\" value 5: [] 'two words'"));
    EXPECT_TRUE(contains(before, "get \"m_string\" value 4: [] '\"quoted\"'"));
    // Key 3 was inserted with no value, then set to the third value, 0x100, which reads as 256.
    EXPECT_TRUE(contains(before, "get \"m_u16\" value 3: [] 256"));
    EXPECT_TRUE(contains(before, "get \"m_i16\" value 5: [] -32768"));
    EXPECT_TRUE(contains(before, "get \"m_float\" value 4: [] nan"));
    // For the i32 map, all lists the keys 3, 4 and 5 under an unnamed column.
    EXPECT_TRUE(contains(before, "get \"m_i32\" all: [] 3 4 5"));
}

}  // namespace
