/*
 * Checks gen_command, which turns the words of a command line into a binary command record or,
 * when the words are bad, into a usage text. Each row goes through gen, which splits the line with
 * split_line and passes the words to gen_command. Record rows are compared as hex in three ways:
 * hex_of of the binary output, and the hex output in each usage style. Usage rows are compared
 * byte for byte in the console and embedded styles. The long usage texts are rebuilt here from
 * their tables, so a change to any column or word shows up.
 */
#include "binengine/gen_command.h"

#include <gtest/gtest.h>

#include <string>

#include "codec_test_util.h"

namespace {

using namespace orin::db::nosql;
using binengine_test::compact;
using binengine_test::hex_of;
using binengine_test::split_line;

// Splits line into words, with double quotes keeping blanks inside one word ("a b.db") and ""
// giving an empty word, and passes them to gen_command. The first word is not read as the code, as
// the gen and run rows giving the same record show.
std::string gen(const std::string& line, bool hex, usage_style style = usage_style::console) {
    const split_line words(line);
    return gen_command(words.span(), hex, style);
}

// One line and the record it must give, written as blank-separated hex groups that compact joins.
// Each record opens with a one-byte command code taken from the first character of the code word,
// so 12 gives 01 and 0x5 gives 00.
struct record_case {
    std::string line;
    const char* record;  // spaced hex
};

// Get, set, ins and del records hold the code, the key as eight little-endian bytes, one cmd_type
// byte, then parameter fields, each a two-byte little-endian length and the value. For gen 0 5 3 4
// 7 this is 00, 0500000000000000, 03, then type 4 writes four bytes, 0400 07000000, and 0000 ends
// the list. Get and ins have two places and set three, so a full list has no 0000. Crt writes
// contype, p1type and p2type as single bytes and maxcount as eight; rst and bck write a two-byte
// length and the path.
const record_case record_cases[] = {
    {"gen 8", "08"},
    {"run 8 ignored words", "08"},
    {"gen 2", "02"},
    {"gen 2 5", "02 0500000000000000"},
    {"gen 5 7", "05 0700000000000000"},
    {"gen 5 99999999999999999999999", "05 ffffffffffffffff"},
    {"gen 0 0x10 0", "00 0000000000000000 00 0000"},  // decimal key: stops at x
    {"gen 0x5 1 0", "00 0100000000000000 00 0000"},   // only the first character of the code
    {"gen 12 5 0 4 7", "01 0500000000000000 00 0400 07000000 0000"},
    {"gen 0 5 4", "00 0500000000000000 04 0000"},
    {"gen 0 5 3 4", "00 0500000000000000 03 0000"},
    {"gen 0 5 3 4 7", "00 0500000000000000 03 0400 07000000 0000"},
    {"gen 0 5 3 256 7", "00 0500000000000000 03 0100 07 0000"},  // low byte of the type: i08
    {"gen 0 5 3 4 7 garbage", "00 0500000000000000 03 0400 07000000 0000"},
    {"gen 0 5 12 4 1 4 9", "00 0500000000000000 0c 0400 01000000 0400 09000000"},
    {"gen 0 5 12 4 1 \"\" 9", "00 0500000000000000 0c 0400 01000000 0000"},  // p2 needs its type word
    {"gen 4 5 22 7 3", "04 0500000000000000 16 0800 0300000000000000 0000"},
    {"gen 1 5 0 4 300", "01 0500000000000000 00 0400 2c010000 0000"},
    {"gen 1 5 3 4 7", "01 0500000000000000 03 0400 07000000 0000"},
    {"gen 1 5 12 4 1 \"\" 2 4 3", "01 0500000000000000 0c 0400 01000000 0000"},
    {"gen 1 5 12 4 1 4 2 4 3", "01 0500000000000000 0c 0400 01000000 0400 02000000 0400 03000000"},
    {"gen 1 5 12 4 1 4 2 4 \"\"", "01 0500000000000000 0c 0400 01000000 0400 02000000 0000"},
    {"gen 3 5 0 4 7", "03 0500000000000000 00 0400 07000000 0000"},
    {"gen 3 5 4 7 2 4 100", "03 0500000000000000 04 0800 0200000000000000 0400 64000000"},
    {"gen 3 5 0 10 k \"\" 9", "03 0500000000000000 00 0100 6b 0100 09"},  // p2 type 0 when not given
    {"gen 6 \"a b.db\"", "06 0600 6120622e6462"},
    {"gen 7 a.db", "07 0400 612e6462"},
    {"gen 9 7 4 10", "09 07 04 0a 0000000000000000"},
    {"gen 9 10 4 10", "09 0a 04 0a 0000000000000000"},
    {"gen 9 12 7 9 1000", "09 0c 07 09 e803000000000000"},
    {"gen 9 \"\" 4", "09 00 04 00 0000000000000000"},
    {"gen 9 300 4", "09 2c 04 00 0000000000000000"},  // no range check on create's codes
};

// The hex output must equal hex_of of the binary output in both styles, so the style never changes
// a record.
TEST(GenCommand, RecordsAsBytesAndAsHex) {
    for (const record_case& c : record_cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(hex_of(gen(c.line, false)), compact(c.record));
        EXPECT_EQ(gen(c.line, true), compact(c.record));
        EXPECT_EQ(gen(c.line, true, usage_style::embedded), compact(c.record));
    }
}

// The tables of the long usage texts, laid out by their column widths.
const std::string type_help =
    "      contain and param type infomation           \n"
    "           contype:              type:            \n"
    "            trie         0       i08       0      \n"
    "            vector       1       u08       1      \n"
    "            stack        2       i16       2      \n"
    "            queue        3       u16       3      \n"
    "            deque        4       i32       4      \n"
    "            heap         5       u32       5      \n"
    "            set          6       i64       6      \n"
    "            map          7       u64       7      \n"
    "            list         8       float     8      \n"
    "            multiset     9       double    9      \n"
    "            multimap     10      string    10     \n"
    "            hashtable    11      date      11     \n"
    "            hashmap      12      time      12     \n"
    "                                 datetime  13     \n";

// The get, set and del tables share a layout, but set and del leave some numbers blank and del
// uses other names, so each is kept apart.
const std::string get_table =
    "                             cmd_type                            \n"
    "all          0  idx_of       8   ltgt         16  ptr_of       24\n"
    "contain      1  last         9   max          17  ptr_prev     25\n"
    "count        2  last_k       10  max_k        18  range        26\n"
    "eq           3  le           11  min          19  rank         27\n"
    "first        4  lege         12  min_k        20  ucontain     28\n"
    "first_k      5  legt         13  nth          21  value_of     29\n"
    "ge           6  lt           14  ptr_at       22                 \n"
    "gt           7  ltge         15  ptr_next     23                 \n";

const std::string set_table =
    "                             cmd_type                            \n"
    "all          0  idx_of           ltgt         16  ptr_of         \n"
    "contain         last         9   max          17  ptr_prev       \n"
    "count           last_k       10  max_k        18  range        26\n"
    "eq           3  le           11  min          19  rank           \n"
    "first        4  lege         12  min_k        20  ucontain       \n"
    "first_k      5  legt         13  nth          21  value_of     29\n"
    "ge           6  lt           14  ptr_at       22                 \n"
    "gt           7  ltge         15  ptr_next                        \n";

const std::string del_table =
    "                             cmd_type                            \n"
    "all          0  idx              ltgt         16  ptr            \n"
    "contain         last         9   max          17  ptr_p          \n"
    "count           last_k       10  max_k        18  range        26\n"
    "eq           3  le           11  min          19  rank           \n"
    "first        4  lege         12  min_k        20  ucontain       \n"
    "first_k      5  legt         13  nth          21  value          \n"
    "ge           6  lt           14  val          22                 \n"
    "gt           7  ltge         15  ptr_n                           \n";

// Ins names only cmd_types 1 to 4 and leaves 0 without a name.
const std::string ins_table =
    "                  cmd_type         \n"
    "                                  0\n"
    "                       first      1\n"
    "                       last       2\n"
    "                       ptr_at     3\n"
    "                       nth        4\n";

// Each long usage is a format line, then the command's cmd_type table, then the shared type table.
// Crt has only the type table, and era, rst and bck have no table.
const std::string get_usage = "bad get command, format: 0 key cmd_type [p1type p1val] [p2type p2val]\n" + get_table + type_help;
const std::string set_usage =
    "bad set command, format: 1 key cmd_type p1type p1val [p2type p2val] [p3type p3val] \n" + set_table + type_help;
const std::string ins_usage = "bad ins command, format: 3 key cmd_type p1type p1val [p2type p2val]\n" + ins_table + type_help;
const std::string del_usage = "bad del command, format: 4 key cmd_type [p1type p1val] [p2type p2val]\n" + del_table + type_help;
const std::string crt_usage = "bad crt command, format: 9 contype p1type [p2type] [maxcount]\n" + type_help;
const std::string era_usage = "bad era command, format: 5 key\n";
const std::string rst_usage = "bad rst command, format: 6 path\n";
const std::string bck_usage = "bad bck command, format: 7 path\n";
// Answered in both styles when the code word is missing or empty, or when its first character
// names no command (x, -).
const std::string bad_type = "bad command type\n";

// A line that gen_command refuses and the text it gives in each style. The embedded text is one
// short line for the commands that have tables, and the console text itself for era, rst and bck.
struct usage_case {
    std::string line;
    std::string console;
    std::string embedded;
};

// Rows range from a missing code, through missing words, type codes with no encoder (14, and 270
// whose low byte is 14) and a type word of 99, to words one byte past a two-byte length. A
// 65536-byte path or string value is refused, while LongestPathFits shows that 65535 bytes still
// fit.
const usage_case usage_cases[] = {
    {"gen", bad_type, bad_type},
    {"gen x", bad_type, bad_type},
    {"gen \"\" 5", bad_type, bad_type},
    {"gen -1", bad_type, bad_type},
    {"gen 0 5", get_usage, "bad get command\n"},
    {"gen 0", get_usage, "bad get command\n"},
    {"gen 0 5 3 14 7", get_usage, "bad get command\n"},   // no encoder for type 14
    {"gen 0 5 3 270 7", get_usage, "bad get command\n"},  // low byte 14
    {"gen 0 5 12 4 1 99 2", get_usage, "bad get command\n"},
    {"gen 4 5", del_usage, "bad del command\n"},
    {"gen 1 5 0 4", set_usage, "bad set command\n"},
    {"gen 1 5 3 4 \"\"", set_usage, "bad set command\n"},  // an empty quoted value is not given
    {"gen 1 5 12 4 1 4 2 20 3", set_usage, "bad set command\n"},
    {"gen 3 5 0 10", ins_usage, "bad ins command\n"},
    {"gen 3 5 0 10 k 14 x", ins_usage, "bad ins command\n"},
    {"gen 9 10", crt_usage, "bad crt command\n"},
    {"gen 9", crt_usage, "bad crt command\n"},
    {"gen 5", era_usage, era_usage},
    {"gen 6", rst_usage, rst_usage},
    {"gen 7", bck_usage, bck_usage},
    {"gen 7 " + std::string(65536, 'p'), bck_usage, bck_usage},
    {"gen 6 " + std::string(65536, 'p'), rst_usage, rst_usage},
    {"gen 0 5 3 10 " + std::string(65536, 's'), get_usage, "bad get command\n"},
};

// The trace keeps only the first 40 characters, since three rows carry 65536-character words.
TEST(GenCommand, UsageTextsByteForByte) {
    for (const usage_case& c : usage_cases) {
        SCOPED_TRACE(c.line.substr(0, 40));
        EXPECT_EQ(gen(c.line, false), c.console);
        EXPECT_EQ(gen(c.line, true), c.console);  // a usage text is never turned into hex
        EXPECT_EQ(gen(c.line, false, usage_style::embedded), c.embedded);
    }
}

// 65535 is the largest two-byte length, so the bck record is 07, then ffff, then the path, 3 +
// 65535 bytes in all.
TEST(GenCommand, LongestPathFits) {
    const std::string out = gen("gen 7 " + std::string(65535, 'p'), false);
    ASSERT_EQ(out.size(), 3u + 65535u);
    EXPECT_EQ(hex_of(out.substr(0, 3)), "07ffff");
}

// type_help is 16 lines of 50 characters plus a newline, so 16 × 51 = 816 bytes. Kvs and clear
// need only their code (gen 2, gen 8), and usage_text gives an empty string for each in the style
// checked.
TEST(UsageTexts, TablesHaveTheirWidths) {
    const std::string help = type_help_text();
    EXPECT_EQ(help, type_help);
    EXPECT_EQ(help.size(), 16u * 51u);
    EXPECT_EQ(usage_text(command_code::kvs, usage_style::console), "");
    EXPECT_EQ(usage_text(command_code::clear, usage_style::embedded), "");
}

}  // namespace
