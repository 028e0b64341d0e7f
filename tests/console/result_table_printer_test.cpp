/*
 * Checks write_table_text, which hands a result set to a callback as one or more text pieces, and
 * result_table_printer, which writes the same text to standard output. The string tests join the
 * pieces and compare bytes, and PrinterOutput points the stdout descriptor at a temporary file to
 * see what reached it. Each table opens with a line end, then a header line with hyphens around
 * each name and a space before its line end, then one row line per cell index.
 */
#include "console/result_table_printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/console/result_builder.h"

namespace {

using console_test::add_column;
using console_test::add_text;
using console_test::add_value;
using orin::element_type;
using orin::console::table_piece_bytes;
using orin::console::write_table_text;

std::vector<std::string> pieces_of(const orin::result_set& set) {
    std::vector<std::string> pieces;
    // Collects the pieces in order; a set with no columns yields no calls at all.
    write_table_text(set, [&pieces](std::string_view piece) { pieces.emplace_back(piece); });
    return pieces;
}

std::string text_of(const orin::result_set& set) {
    std::string text;
    for (const std::string& piece : pieces_of(set)) text += piece;
    return text;
}

// The widest id cell, 12345, is 5 wide, so each id cell takes 7 with a space on each side; the
// name id takes 2 of the 7 header bytes and the 5 hyphens split 2 left and 3 right. The second
// name cell is printed with no padding, so the printer measures it as wide as the name.
void fill_worked_example(orin::result_set& set) {
    orin::result_column& id = add_column(set, "id", element_type::u64);
    add_value<std::uint64_t>(id, 7);
    add_value<std::uint64_t>(id, 12345);
    orin::result_column& name = add_column(set, "name", element_type::string);
    add_text(name, "ab");
    add_text(name, "\xE4\xB8\xAD\xE6\x96\x87");  // 中文
}

constexpr const char* worked_example_text =
    "\n"
    "|--id---|-name-| \n"
    "| 7     | ab   |\n"
    "| 12345 | \xE4\xB8\xAD\xE6\x96\x87 |\n";

TEST(ResultTable, WorkedExampleByteForByte) {
    orin::result_set set;
    fill_worked_example(set);
    const std::vector<std::string> pieces = pieces_of(set);
    // The whole short table arrives as one piece.
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0], worked_example_text);
}

TEST(ResultTable, SetWithoutColumnsWritesNothing) {
    orin::result_set set;
    EXPECT_TRUE(pieces_of(set).empty());
}

TEST(ResultTable, ColumnsWithoutRowsWriteTheHeaderOnly) {
    orin::result_set set;
    add_column(set, "vkey", element_type::u64);
    add_column(set, "vkey(hex)", element_type::string);
    // With no rows each column is only as wide as its name, plus one hyphen on each side.
    EXPECT_EQ(text_of(set), "\n|-vkey-|-vkey(hex)-| \n");
}

TEST(ResultTable, WideCellsPadTheNameWithTheLargerHalfOnTheRight) {
    orin::result_set set;
    orin::result_column& column = add_column(set, "ab", element_type::i32);
    add_value<std::int32_t>(column, -1234);
    add_value<std::int32_t>(column, 5);
    // The cell -1234 makes the column 5 wide, so ab leaves 5 hyphens in 7, split 2 left and 3
    // right, and 5 is padded with spaces to 5.
    EXPECT_EQ(text_of(set),
              "\n|--ab---| \n"
              "| -1234 |\n"
              "| 5     |\n");
}

TEST(ResultTable, UnnamedColumnIsAllHyphens) {
    orin::result_set set;
    orin::result_column& column = add_column(set, "", element_type::string);
    add_text(column, "abc");
    add_text(column, "");
    EXPECT_EQ(text_of(set),
              "\n|-----| \n"
              "| abc |\n"
              "|     |\n");
}

// The column is 4 wide from abcd because the first cell measures 2, so that row gets 2 padding
// spaces plus the closing space, though all its bytes are printed.
TEST(ResultTable, InvalidUtf8CountsOnlyItsValidBeginning) {
    orin::result_set set;
    orin::result_column& column = add_column(set, "x", element_type::string);
    add_text(column, "ab\x80zz");  // measures 2, prints all five bytes
    add_text(column, "abcd");
    EXPECT_EQ(text_of(set),
              "\n|--x---| \n"
              "| ab\x80zz   |\n"
              "| abcd |\n");
}

TEST(ResultTable, LongTablesAreWrittenInPiecesAtRowBoundaries) {
    orin::result_set set;
    orin::result_column& column = add_column(set, "n", element_type::u32);
    // Each value has 6 digits, so the header puts 7 hyphens around n (3 left, 4 right) and each
    // row line is 11 bytes.
    std::string expected = "\n|---n----| \n";
    for (std::uint32_t i = 0; i < 3000; ++i) {
        add_value<std::uint32_t>(column, 100000 + i);
        expected += "| " + std::to_string(100000 + i) + " |\n";
    }
    const std::vector<std::string> pieces = pieces_of(set);
    ASSERT_GT(pieces.size(), 2u);
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(i);
        if (i + 1 < pieces.size()) {
            // Every piece but the last passes table_piece_bytes by at most one row line, so a
            // piece is cut at the first row end past that size.
            EXPECT_GT(pieces[i].size(), table_piece_bytes);
            EXPECT_LE(pieces[i].size(), table_piece_bytes + std::string("| 100000 |\n").size());
        }
        EXPECT_EQ(pieces[i].back(), '\n');
        joined += pieces[i];
    }
    EXPECT_EQ(joined, expected);
}

TEST(ResultTable, RaggedSetIsRefusedWithoutReadingPastAColumn) {
    orin::result_set set;
    orin::result_column& first = add_column(set, "a", element_type::u08);
    add_value<std::uint8_t>(first, 1);
    add_value<std::uint8_t>(first, 2);
    add_value<std::uint8_t>(first, 3);
    orin::result_column& second = add_column(set, "b", element_type::u08);
    add_value<std::uint8_t>(second, 1);
    // Column 1, the second, holds fewer cells than column 0, so a single refusal line is written
    // in place of the table.
    EXPECT_EQ(text_of(set), "result not printed: column 1 holds 1 rows, the first column 3\n");
}

// Runs the real printer with standard output sent to a temporary file and
// answers what reached the file.
class PrinterOutput : public ::testing::Test {
protected:
    // Flushes first so text buffered before the test stays out of the file, then keeps a copy of
    // the stdout descriptor for TearDown to restore.
    void SetUp() override {
        std::fflush(stdout);
        file_ = std::tmpfile();
        ASSERT_NE(file_, nullptr);
        saved_stdout_ = ::dup(STDOUT_FILENO);
        ASSERT_GE(::dup2(::fileno(file_), STDOUT_FILENO), 0);
    }
    void TearDown() override {
        // Pushes what the test left in stdout into the file before the descriptor is put back.
        std::fflush(stdout);
        ::dup2(saved_stdout_, STDOUT_FILENO);
        ::close(saved_stdout_);
        std::fclose(file_);
    }
    // Everything written so far, read without flushing stdout first.
    std::string written() {
        std::string bytes;
        std::rewind(file_);
        char chunk[512];
        std::size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, file_)) > 0) bytes.append(chunk, got);
        return bytes;
    }

private:
    std::FILE* file_ = nullptr;
    int saved_stdout_ = -1;
};

// The expected text puts "before " ahead of the table, so the printer's output keeps its order
// with text already buffered in stdout. "after" reaches the file without a flush, which shows
// stdout was left unbuffered.
TEST_F(PrinterOutput, TableFollowsEarlierTextAndLeavesStdoutUnbuffered) {
    orin::result_set set;
    fill_worked_example(set);
    std::printf("before ");
    orin::console::result_table_printer(set);
    std::printf("after\n");  // unbuffered now: reaches the file without a flush
    EXPECT_EQ(written(), std::string("before ") + worked_example_text + "after\n");
}

// Flushes so that any buffered output would show; an empty set must leave the file empty.
TEST_F(PrinterOutput, EmptySetPrintsNothing) {
    orin::result_set set;
    orin::console::result_table_printer(set);
    std::fflush(stdout);
    EXPECT_EQ(written(), "");
}

}  // namespace
