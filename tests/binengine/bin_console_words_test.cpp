/*
 * Checks how the console sorts a typed line and which lines count as hex. bin_console_word_of
 * picks a word from the line's first characters: a line that starts with a whole word is that word
 * whatever follows. A shorter prefix, other letter case, a leading blank or a hex-looking line is
 * a plain command. is_hex_line takes only spaces and hex digits of either case, so even a lone
 * space passes, while tabs, carriage returns, other letters and non-ASCII bytes fail.
 */
#include "binengine/console/bin_console_words.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using orin::db::nosql::bin_console_word;
using orin::db::nosql::bin_console_word_of;
using orin::db::nosql::is_hex_line;

struct word_case {
    const char* line;
    bin_console_word word;
};

// run differs from the other words: alone it is a command, and only run followed by more
// characters, as in "run 8" or "runx", is run.
const word_case word_cases[] = {
    {"exit", bin_console_word::exit},       {"exit now", bin_console_word::exit},
    {"exi", bin_console_word::command},     {"gen", bin_console_word::gen},
    {"genx", bin_console_word::gen},        {"gen 8", bin_console_word::gen},
    {"ge 5", bin_console_word::command},    {"cls", bin_console_word::cls},
    {"clsx", bin_console_word::cls},        {"clear", bin_console_word::command},
    {"version", bin_console_word::version}, {"versionxyz", bin_console_word::version},
    {"versio", bin_console_word::command},  {"run 8", bin_console_word::run},
    {"runx", bin_console_word::run},        {"run", bin_console_word::command},
    {"help", bin_console_word::help},       {"helpme", bin_console_word::help},
    {"hel", bin_console_word::command},     {"Exit", bin_console_word::command},
    {" exit", bin_console_word::command},   {"08", bin_console_word::command},
};

TEST(BinConsoleWords, RecognisedByTheirFirstCharactersInOrder) {
    for (const word_case& c : word_cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(bin_console_word_of(c.line), c.word);
    }
}

TEST(BinConsoleWords, HexLinesHoldOnlyBlanksAndHexDigits) {
    const struct {
        const char* text;
        bool hex;
    } cases[] = {
        {"08", true},      {"0A0a", true},  {"add", true},      {"cafe", true}, {"e 5", true},
        {" ", true},       {"0g", false},   {"get 0 all", false}, {"08\t", false}, {"08\r", false},
        {"clear", false},  {"\xc3\xa9", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(is_hex_line(c.text), c.hex);
    }
}

}  // namespace
