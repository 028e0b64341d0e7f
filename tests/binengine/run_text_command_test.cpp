// The text forms of binary commands run against a database: hex text, word
// text (with the record it builds) and numeric text, each checked by the
// answer it gives and by what is left in the database.
#include "binengine/run_text_command.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/binengine/bin_test_util.h"
#include "tests/binengine/codec_test_util.h"
#include "tests/engine/temp_dir.h"

namespace binengine_test {
namespace {

using orin::db::nosql::gen_command_text;
using orin::db::nosql::run_hex_command;
using orin::db::nosql::run_plain_command;
using orin::db::nosql::usage_style;

// A map of i32 to string at vkey 0 holding 1 a, 2 b and 26 z.
void fill(bin_database& db) {
    // The map must come out at vkey 0, because every command below addresses vkey 0.
    ASSERT_EQ(create(db, contype::map, type_code::i32, type_code::string), 0u);
    for (const char* line : {"ins 0 1 a", "ins 0 2 b", "ins 0 26 z"}) ASSERT_EQ(say(db, line), "-") << line;
}

// A refused command renders as "false", so accepted and refused outcomes compare as one string.
std::string hex_answer(bin_database& db, const std::string& text) {
    orin::result_set answer;
    if (!run_hex_command(db, text.data(), text.size(), answer)) return "false";
    return render(answer);
}

// The rendered kvs answer for the filled database: one row for the map at vkey 0 with its three
// entries.
const std::string map_row = "u64[0] string[0x0] u64[3] string[map] string[i32] string[string]";

struct hex_case {
    const char* name;
    std::string text;
    std::string answer;  // rendered; "false" when refused
    // The containers left after the command, which shows whether it changed the database.
    std::uint64_t containers_after;
};

// Parsing stops at the first blank, the first non-hex pair or a lone last digit. The bytes read up
// to that point are run as the record: "08zz" runs a clear, while "0200000g00000000" leaves kvs
// without a whole vkey. Codes 10, 12 and 255 are refused.
const hex_case hex_cases[] = {
    {"kvs of every container", "02", map_row, 1},
    {"get all, lower case", "000000000000000000000000", "i32[1,2,26]", 1},
    {"get eq 26, lower case", "000000000000000000030400" "1a000000" "0000", "i32[26]", 1},
    {"get eq 26, upper case", "000000000000000000030400" "1A000000" "0000", "i32[26]", 1},
    {"odd last digit ignored", "020", map_row, 1},
    {"odd last carriage return ignored", "02\r", map_row, 1},
    {"erase vkey 0", "050000000000000000", "u64[0]", 0},
    {"a non-hex pair ends the record: clear", "08zz", "-", 0},
    {"a blank ends the record: kvs of every container", "02 0000000000000000", map_row, 1},
    {"a non-hex character mid-way cuts the vkey: kvs of every container", "0200000g00000000", map_row, 1},
    {"a cut body is refused by its handler", "05000000000000zz00", "false", 1},
    {"erase of an empty slot", "050500000000000000", "false", 1},
    {"single digit", "0", "false", 1},
    {"empty", "", "false", 1},
    {"first pair not hexadecimal", "zz08", "false", 1},
    {"code 10, lower case", "0a", "false", 1},
    {"code 10, upper case", "0A", "false", 1},
    {"code 12", "0c", "false", 1},
    {"code 255", "ff00", "false", 1},
};

// Each case gets a fresh filled database, so an erase or clear in one case cannot affect the next.
TEST(RunHexCommand, Cases) {
    for (const hex_case& c : hex_cases) {
        SCOPED_TRACE(c.name);
        bin_database db;
        fill(db);
        EXPECT_EQ(hex_answer(db, c.text), c.answer);
        EXPECT_EQ(db.container_count(), c.containers_after);
    }
}

// Cutting the last pair leaves "05" plus seven vkey bytes. The erase is refused and the map
// survives, so the parser reads no further than the given length.
TEST(RunHexCommand, ReadsOnlyTheLengthItIsGiven) {
    bin_database db;
    fill(db);
    const std::string text = "050000000000000000";  // erase 0, given without its last pair
    orin::result_set answer;
    EXPECT_FALSE(run_hex_command(db, text.data(), text.size() - 2, answer));
    EXPECT_EQ(db.container_count(), 1u);
}

struct plain_case {
    std::string line;
    std::string answer;  // rendered; "false" when refused
    const char* record;  // spaced hex of the record built; "" when none
    // Most cases leave the map unchanged, so this is the default listing afterwards.
    std::string all_after = "i32[1,2,26]";  // "get 0 all" afterwards
};

// The first word may be abbreviated ("g") and the vkey may be hex ("0x0"). After "erase 0" or
// "clear", vkey 0 holds nothing, so the follow-up listing is "false".
const plain_case plain_cases[] = {
    {"kvs", map_row, "02"},
    {"get 0 all", "i32[1,2,26]", "00 0000000000000000 00 0000"},
    {"g 0x0 value 2", "string[b]", "00 0000000000000000 1d 0400 02000000 0000"},
    {"get 0 max", "i32[26]", "00 0000000000000000 11 0000"},
    {"ins 0 3 c", "-", "03 0000000000000000 00 0400 03000000 0100 63", "i32[1,2,3,26]"},
    {"set 0 value 26 zz", "-", "01 0000000000000000 1d 0400 1a000000 0200 7a7a 0000"},
    {"del 0 eq 2", "-", "04 0000000000000000 03 0400 02000000 0000", "i32[1,26]"},
    {"create set i32", "u64[1] string[0x1]", "09 06 04 00 0000000000000000"},
    {"erase 0", "u64[0]", "05 0000000000000000", "false"},
    {"clear", "-", "08", "false"},
    // built, then refused by the handler: vkey 99 holds nothing
    {"get 99 all", "false", "00 6300000000000000 00 0000"},
    {"kvs 99", "false", "02 6300000000000000"},
    // nothing built
    {"get 99 eq 3", "false", ""},
    {"del 0 count", "false", ""},
    {"create trie", "false", ""},
    {"bogus 1", "false", ""},
    {"get 0 all \"open", "false", ""},
    {"", "false", ""},
};

// The record starts as "stale". Cases that build nothing expect it empty, so a refused line must
// clear it.
TEST(RunPlainCommand, AnswersAndTheRecordBuilt) {
    for (const plain_case& c : plain_cases) {
        SCOPED_TRACE(c.line);
        bin_database db;
        fill(db);
        orin::result_set answer;
        std::string record = "stale";
        const bool done = run_plain_command(db, c.line.data(), c.line.size(), answer, record);
        EXPECT_EQ(done ? render(answer) : "false", c.answer);
        EXPECT_EQ(hex_of(record), compact(c.record));
        orin::result_set all;
        const std::string get_all = "get 0 all";
        std::string ignored;
        // A separate listing run, with its own record string, checks what the case left in the
        // database.
        EXPECT_EQ(run_plain_command(db, get_all.data(), get_all.size(), all, ignored) ? render(all) : "false",
                  c.all_after);
    }
}

// backup and restore take their path byte for byte; a quoted path keeps its blank.
TEST(RunPlainCommand, BackupAndRestoreThroughAQuotedPath) {
    // The temporary directory is held for the whole test, across both the backup and the restore.
    orin::db::nosql::nosql_db::testing::scoped_temp_dir dir;
    bin_database db;
    fill(db);
    std::string record;
    const auto run_line = [&](const std::string& line) {
        orin::result_set answer;
        return run_plain_command(db, line.data(), line.size(), answer, record);
    };
    ASSERT_TRUE(run_line("backup \"my db.bin\""));
    // The record begins with code 07 and the length 0x0009 = 9, the size of my db.bin without its
    // quotes.
    EXPECT_EQ(hex_of(record.substr(0, 3)), "070900");
    // Clearing first ensures that the listing after the restore can only come from the backup
    // file.
    ASSERT_TRUE(run_line("clear"));
    ASSERT_TRUE(run_line("restore \"my db.bin\""));
    EXPECT_EQ(say(db, "get 0 all"), "i32[1,2,26]");
    EXPECT_FALSE(run_line("restore my db.bin"));  // the unquoted path stops at the blank
}

struct gen_case {
    std::string text;
    bool hex;
    usage_style style;
    std::string out;
};

// The first word is skipped, so "run" works like "gen". The next word is the command code. With
// hex false, code 8 comes out as the single raw byte 0x08.
const gen_case gen_cases[] = {
    {"gen 8", true, usage_style::console, "08"},
    {"gen 8", false, usage_style::console, std::string(1, '\x08')},
    {"run 2 5", true, usage_style::embedded, "020500000000000000"},
    {"gen 0 5", false, usage_style::embedded, "bad get command\n"},
    {"gen 5", true, usage_style::embedded, "bad era command, format: 5 key\n"},
    {"", true, usage_style::console, "bad command type\n"},
    {"gen", false, usage_style::console, "bad command type\n"},
    {"gen \"8", true, usage_style::console, "bad command type\n"},  // does not split
};

TEST(GenCommandText, SplitsThenGenerates) {
    for (const gen_case& c : gen_cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(gen_command_text(c.text.data(), c.text.size(), c.hex, c.style), c.out);
    }
    // A null pointer with length 0 is handled like empty text.
    EXPECT_EQ(gen_command_text(nullptr, 0, true, usage_style::embedded), "bad command type\n");
}

}  // namespace
}  // namespace binengine_test
