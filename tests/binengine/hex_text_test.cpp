/*
 * Checks the two hex helpers. hex_text writes each byte as two lowercase digits with no separator.
 * decode_hex_command reads such text back into a command record, stopping at the first pair that
 * is not two hex digits, and refuses text whose first byte names no command.
 */
#include "binengine/hex_text.h"

#include <gtest/gtest.h>

#include <string>

#include "codec_test_util.h"

namespace {

using namespace orin::db::nosql;

TEST(HexText, LowercasePairsWithoutSeparator) {
    EXPECT_EQ(hex_text(""), "");
    // The row includes 0x7f, 0x80 and 0xff, so bytes above 0x7f must give the same digits whether
    // char is signed or not.
    EXPECT_EQ(hex_text(std::string("\x00\x0a\x7f\x80\xff\x09", 6)), "000a7f80ff09");
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::string text = hex_text(all);
    ASSERT_EQ(text.size(), 512u);
    EXPECT_EQ(text.substr(0, 8), "00010203");
    EXPECT_EQ(text.substr(2 * 0xab, 2), "ab");
    EXPECT_EQ(text.substr(510), "ff");
}

// A pair is read only when both of its characters are hex digits. In 02050g0000 the pair 0g and
// everything after it are dropped, and a lone last character is ignored. Only the code byte is
// checked, so 000100 passes as a get with a short body.
struct decode_case {
    const char* name;
    std::string text;
    bool decodes;
    std::string record;  // hex of the decoded record
};

const decode_case decode_cases[] = {
    {"clear", "08", true, "08"},
    {"odd last digit ignored", "080", true, "08"},
    {"odd last character ignored whatever it is", "08\r", true, "08"},
    {"single digit", "0", false, ""},
    {"empty", "", false, ""},
    {"upper and lower case alike", "090A040a0000000000000000", true, "090a040a0000000000000000"},
    {"upper case letters", "02FFffAbCdEf0000", true, "02ffffabcdef0000"},
    {"code 10 names no command", "0a", false, ""},
    {"code 12 names no command", "0c", false, ""},
    {"non-hex character mid-way ends the record", "000100g0", true, "000100"},
    {"non-hex character in the second character of a pair", "02050g0000", true, "0205"},
    {"non-hex character in the first pair", "x8", false, ""},
    {"blank between pairs ends the record", "08 00", true, "08"},
    {"two letters z after clear", "08zz", true, "08"},
    {"letter past f", "0G", false, ""},
    {"kvs of vkey 5", "020500000000000000", true, "020500000000000000"},
};

TEST(DecodeHexCommand, Cases) {
    for (const decode_case& c : decode_cases) {
        SCOPED_TRACE(c.name);
        // The record starts out non-empty, so each row shows it is replaced, and emptied when
        // decoding fails.
        std::string record = "stale";
        EXPECT_EQ(decode_hex_command(c.text, record), c.decodes);
        EXPECT_EQ(hex_text(record), c.record);
    }
}

TEST(DecodeHexCommand, ReadsOnlyTheTextItIsGiven) {
    const std::string line = "0800";
    std::string record;
    // The view ends after 080, so the fourth character is never read and the odd last digit is
    // ignored; a one-character view holds no pair.
    EXPECT_TRUE(decode_hex_command(std::string_view(line).substr(0, 3), record));
    EXPECT_EQ(hex_text(record), "08");
    EXPECT_FALSE(decode_hex_command(std::string_view(line).substr(0, 1), record));
}

}  // namespace
