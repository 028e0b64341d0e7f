/*
 * Table-driven tests for command_tokenizer, which splits command bytes into at most
 * max_command_tokens command_token views, either refusing the whole text with a count of 0 or
 * returning the tokens. Bare tokens and quoted ones without escapes point into the command itself.
 * Quoted tokens with escapes are unescaped by unescape_text into one unescaped_copies buffer
 * shared by the split. The helpers it relies on are tested too: unescape_text, including escapes
 * cut short and its output never being longer than its input; hex8_to_u32; and the escape table
 * built by make_escape_table. Long-token cases cross an eight-byte word edge because the scan
 * reads whole words.
 */
#include "engine/command_tokenizer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using orin::db::nosql::nosql_db::command_token;
using orin::db::nosql::nosql_db::command_tokenizer;
using orin::db::nosql::nosql_db::escape_table;
using orin::db::nosql::nosql_db::hex8_to_u32;
using orin::db::nosql::nosql_db::make_escape_table;
using orin::db::nosql::nosql_db::max_command_tokens;
using orin::db::nosql::nosql_db::unescape_text;
using orin::db::nosql::nosql_db::unescaped_copies;

// Where a token's bytes are: in the command text (bare tokens and quoted
// ones without escapes) or in the split's unescaped copies.
enum class lies_in { command, copies };

// What one token of a case must be: its bytes after unescaping, whether it reports itself quoted,
// and which area its pointer lies in.
struct expected_token {
    std::string bytes;
    bool quoted;
    lies_in place;
};

// When splits is false the tokenizer must return 0 and tokens is left empty.
struct tokenizer_case {
    const char* name;
    std::string command;
    bool splits;
    std::vector<expected_token> tokens;
};

// Bare tokens and quoted ones without escapes view the command; quoted
// ones with escapes view their unescaped copies.
expected_token bare(std::string bytes) {
    return {std::move(bytes), false, lies_in::command};
}
expected_token quoted(std::string bytes) {
    return {std::move(bytes), true, lies_in::command};
}
expected_token unescaped(std::string bytes) {
    return {std::move(bytes), true, lies_in::copies};
}

const tokenizer_case tokenizer_cases[] = {
    {"quoted name with a blank", "g \"my map\" all", true, {bare("g"), quoted("my map"), bare("all")}},
    {"blanks split, runs of blanks make no tokens", "  a   bc d ", true, {bare("a"), bare("bc"), bare("d")}},
    {"tab is an ordinary byte", "a\tb c", true, {bare("a\tb"), bare("c")}},
    {"six words", "a b c d e f", true, {bare("a"), bare("b"), bare("c"), bare("d"), bare("e"), bare("f")}},
    {"six words, one trailing blank", "a b c d e f ", true,
     {bare("a"), bare("b"), bare("c"), bare("d"), bare("e"), bare("f")}},
    {"six words, two trailing blanks", "a b c d e f  ", false, {}},
    {"seven words", "a b c d e f g", false, {}},
    {"quoted sixth token then a blank", "a b c d e \"f\" ", false, {}},
    {"quoted sixth token at the end", "a b c d e \"f\"", true,
     {bare("a"), bare("b"), bare("c"), bare("d"), bare("e"), quoted("f")}},
    {"bare then quoted without a blank", "ab\"cd\"", false, {}},
    {"quote inside a bare token", "a\"b", false, {}},
    {"quoted then bare without a blank", "\"ab\"cd", true, {quoted("ab"), bare("cd")}},
    {"two quoted tokens without a blank", "\"ab\"\"cd\"", true, {quoted("ab"), quoted("cd")}},
    {"quote left open", "g \"my map", false, {}},
    {"backslash last inside quotes", "g \"ab\\", false, {}},
    {"escaped quote does not close", "g \"a\\\"", false, {}},
    {"empty text", "", false, {}},
    {"only blanks", "   ", false, {}},
    {"empty quoted token is a bare empty token", "k \"\" x", true, {bare("k"), bare(""), bare("x")}},
    {"escapes that produce nothing", "k \"\\q\"", true, {bare("k"), bare("")}},
    {"escape \\\"", "k \"a\\\"b\"", true, {bare("k"), unescaped("a\"b")}},
    {"escape \\'", "k \"\\'\"", true, {bare("k"), unescaped("'")}},
    {"escape \\\\", "k \"\\\\\"", true, {bare("k"), unescaped("\\")}},
    {"escapes \\a \\b \\f", "k \"\\a\\b\\f\"", true, {bare("k"), unescaped("\x07\x08\x0c")}},
    {"escapes \\n \\r \\t \\v", "k \"\\n\\r\\t\\v\"", true, {bare("k"), unescaped("\n\r\t\v")}},
    {"unknown escape vanishes", "k \"a\\qb\\zc\\~d\"", true, {bare("k"), unescaped("abcd")}},
    {"escape \\x41", "k \"\\x41\"", true, {bare("k"), unescaped("A")}},
    {"escape \\x with a non-digit", "k \"\\xG1\\x4G\"", true, {bare("k"), unescaped(std::string(2, '\0'))}},
    {"escape \\x00 keeps the byte", "k \"a\\x00b\"", true, {bare("k"), unescaped(std::string("a\0b", 3))}},
    {"escape \\u00e9", "k \"\\u00e9\"", true, {bare("k"), unescaped("\xC3\xA9")}},
    {"escape \\u widths", "k \"\\u007F\\u0080\\u07ff\\u0800\\uFFFF\"", true,
     {bare("k"), unescaped("\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF")}},
    {"escape \\u non-digit counts as 0", "k \"\\u00g9\"", true, {bare("k"), unescaped("\t")}},
    {"escape \\U0001F600", "k \"\\U0001F600\"", true, {bare("k"), unescaped("\xF0\x9F\x98\x80")}},
    {"escape \\U0010FFFF", "k \"\\U0010FFFF\"", true, {bare("k"), unescaped("\xF4\x8F\xBF\xBF")}},
    {"escape \\U00110000 ends the text", "k \"ab\\U00110000cd\" x", true, {bare("k"), unescaped("ab"), bare("x")}},
    {"escape skip covers a quote", "k \"\\u12\" x\"", true, {bare("k"), unescaped("\xE1\x88\x80" "x")}},
    {"escape cut by the end of the command", "k \"\\u12\"", false, {}},
    {"\\U cut by the end of the command", "k \"\\U0001F6\"", false, {}},
    // Tokens longer than a word of eight bytes, and stops on either side of
    // a word's edge (the scan reads whole words while eight bytes remain).
    {"long bare and quoted tokens", "create map i64 i64 \"a name longer than eight\"", true,
     {bare("create"), bare("map"), bare("i64"), bare("i64"), quoted("a name longer than eight")}},
    {"a long number", "get \"o\" eq -1234567890123456789", true,
     {bare("get"), quoted("o"), bare("eq"), bare("-1234567890123456789")}},
    {"blank just past the first word", "abcdefgh ijklmnopq", true, {bare("abcdefgh"), bare("ijklmnopq")}},
    {"blank in the second word", "abcdefghi jklmnopq", true, {bare("abcdefghi"), bare("jklmnopq")}},
    {"quote just past the first word of a bare token", "abcdefgh\"", false, {}},
    {"bytes near a blank, a quote or a backslash are ordinary", "x\xA0\xA2!#]\xDC\x1F\x21" "ab y \"\xA0\xA2!#[]\xDC\x1F\"",
     true, {bare("x\xA0\xA2!#]\xDC\x1F\x21" "ab"), bare("y"), quoted("\xA0\xA2!#[]\xDC\x1F")}},
    {"quote deep inside a long bare token", "abcdefghijklmnopq\"rs", false, {}},
    {"escape past the first word of a quoted token", "\"abcdefghij\\tklmnopq\"", true,
     {unescaped("abcdefghij\tklmnopq")}},
    {"escaped quote past the first word", "\"abcdefgh\\\"ijklmnop\" x", true,
     {unescaped("abcdefgh\"ijklmnop"), bare("x")}},
    {"long quoted token left open", "k \"abcdefghijklmnopqrstuvw", false, {}},
};

TEST(CommandTokenizer, SplitsAndUnescapesAsTheCasesSay) {
    for (const tokenizer_case& c : tokenizer_cases) {
        SCOPED_TRACE(c.name);
        // An exact-size heap copy without a NUL after it: a read past the
        // length is caught by the address sanitizer.
        const std::size_t length = c.command.size();
        std::unique_ptr<char[]> text(new char[length == 0 ? 1 : length]);
        std::memcpy(text.get(), c.command.data(), length);

        command_token tokens[max_command_tokens];
        unescaped_copies copies;
        // The count is 0 on refusal and otherwise the number of tokens filled in from tokens[0].
        const std::size_t count = command_tokenizer(text.get(), length, tokens, copies);
        if (!c.splits) {
            EXPECT_EQ(count, 0u);
            continue;
        }
        ASSERT_EQ(count, c.tokens.size());
        for (std::size_t i = 0; i < count; ++i) {
            SCOPED_TRACE("token " + std::to_string(i));
            const command_token& token = tokens[i];
            const expected_token& want = c.tokens[i];
            EXPECT_EQ(token.is_quoted(), want.quoted);
            ASSERT_EQ(token.length, want.bytes.size());
            // An empty token may have a null text (see the next test), so neither its bytes nor
            // its address are compared.
            if (want.bytes.empty()) {
                continue;
            }
            EXPECT_EQ(std::string(token.text, token.length), want.bytes);
            // The copies buffer is sized by the raw command length, so the same end bound area +
            // length holds for both areas.
            const char* const area = want.place == lies_in::command ? text.get() : copies.get();
            ASSERT_NE(area, nullptr);
            EXPECT_GE(token.text, area);
            EXPECT_LE(token.text + token.length, area + length);
        }
    }
}

// An empty quoted pair gives a token with a null pointer and length zero rather than a pointer
// into the command.
TEST(CommandTokenizer, EmptyQuotedTokenHasNoText) {
    const std::string command = "k \"\"";
    command_token tokens[max_command_tokens];
    unescaped_copies copies;
    ASSERT_EQ(command_tokenizer(command.data(), command.size(), tokens, copies), 2u);
    EXPECT_EQ(tokens[1].text, nullptr);
    EXPECT_EQ(tokens[1].length, 0u);
}

// The first split leaves tokens[0] quoted and tokens[1] in the copies buffer. The second split
// must clear the quoted flag and reset both views, or "x" would still report itself quoted.
TEST(CommandTokenizer, ReusedTokensStartAfresh) {
    command_token tokens[max_command_tokens];
    unescaped_copies copies;
    const std::string first = "\"abc\" \"d\\tf\"";
    ASSERT_EQ(command_tokenizer(first.data(), first.size(), tokens, copies), 2u);
    const std::string second = "x \"y\"";
    ASSERT_EQ(command_tokenizer(second.data(), second.size(), tokens, copies), 2u);
    EXPECT_FALSE(tokens[0].is_quoted());
    EXPECT_EQ(std::string(tokens[0].text, tokens[0].length), "x");
    EXPECT_EQ(std::string(tokens[1].text, tokens[1].length), "y");
}

// Unescaped copies are made only for quoted tokens with escapes, all of them
// in one buffer that the split allocates once.
TEST(CommandTokenizer, OnlyEscapesAllocateAndAllCopiesShareOneBuffer) {
    command_token tokens[max_command_tokens];
    unescaped_copies copies;
    const std::string plain = "get \"my map\" eq \"a b\"";
    ASSERT_EQ(command_tokenizer(plain.data(), plain.size(), tokens, copies), 4u);
    EXPECT_EQ(copies, nullptr);
    // "get \"my map\"" has its opening quote at offset 4, so the quoted token's view starts at
    // offset 5, just inside the quote, and the quotes are never part of the token.
    EXPECT_EQ(tokens[1].text, plain.data() + 5);

    const std::string escaped = "set \"m\\x41p\" value \"\\u00e9\" \"\\t\"";
    ASSERT_EQ(command_tokenizer(escaped.data(), escaped.size(), tokens, copies), 5u);
    ASSERT_NE(copies, nullptr);
    EXPECT_EQ(std::string(tokens[1].text, tokens[1].length), "mAp");
    EXPECT_EQ(tokens[1].text, copies.get());
    EXPECT_EQ(tokens[3].text, copies.get() + 3);
    EXPECT_EQ(std::string(tokens[3].text, tokens[3].length), "\xC3\xA9");
    EXPECT_EQ(tokens[4].text, copies.get() + 5);
    EXPECT_EQ(std::string(tokens[4].text, tokens[4].length), "\t");
}

// An escape may be cut by the end of the bytes handed to unescape_text.
TEST(UnescapeText, EscapeCutByTheEndWritesNothing) {
    const struct {
        std::string bytes;
        std::string want;
    } cases[] = {
        {"ab\\", "ab"},         {"ab\\u12", "ab"},      {"ab\\U0001F60", "ab"},
        {"ab\\x4", "ab"},       {"ab\\x", "ab"},        {"\\u0041", "A"},
        {"\\U00000041\\", "A"}, {"a\\U7FFFFFFFb", "a"}, {"\\UFFFFFFFF", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::unique_ptr<char[]> bytes(new char[c.bytes.size()]);
        std::memcpy(bytes.get(), c.bytes.data(), c.bytes.size());
        std::unique_ptr<char[]> out(new char[c.bytes.size()]);
        const std::uint64_t written = unescape_text(out.get(), bytes.get(), c.bytes.size());
        EXPECT_EQ(std::string(out.get(), written), c.want);
    }
}

// The tokenizer sizes its one buffer of copies by the raw bytes: no escape
// may write more bytes than it spans (each case is its widest output).
TEST(UnescapeText, NeverWritesMoreBytesThanItReads) {
    const struct {
        std::string bytes;
        std::uint64_t written;
    } cases[] = {
        {"plain", 5}, {"\\n", 1}, {"\\q", 0}, {"\\xff", 1}, {"\\u07ff", 2}, {"\\uffff", 3}, {"\\U0010FFFF", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        // The guard byte past the input length must still be '#' afterwards, which shows the write
        // stayed within the input's size.
        std::string out(c.bytes.size() + 1, '#');  // one guard byte
        EXPECT_EQ(unescape_text(out.data(), c.bytes.data(), c.bytes.size()), c.written);
        EXPECT_EQ(out.back(), '#');
    }
}

TEST(Hex8ToU32, ReadsEightDigitsNonDigitsAsZero) {
    EXPECT_EQ(hex8_to_u32("0001F600"), 0x1F600u);
    EXPECT_EQ(hex8_to_u32("ffffffff"), 0xFFFFFFFFu);
    EXPECT_EQ(hex8_to_u32("12345678"), 0x12345678u);
    EXPECT_EQ(hex8_to_u32("aBcDeF09"), 0xABCDEF09u);
    EXPECT_EQ(hex8_to_u32("G000000g"), 0u);
    // Each of the eight bytes is one hex nibble and a non-digit counts as 0: "1 2-3z45" reads as
    // 1,0,2,0,3,0,4,5, that is 0x10203045.
    EXPECT_EQ(hex8_to_u32("1 2-3z45"), 0x10203045u);
}

TEST(EscapeTable, HoldsExactlyTheTenEscapes) {
    // The table covers bytes first to last inclusive, 0x77 - 0x20 + 1 = 88 entries indexed by c -
    // first. An entry equal to marker means that byte is no single-letter escape; every other
    // entry is the byte the escape writes.
    constexpr escape_table table = make_escape_table();
    EXPECT_EQ(table.marker, 0x21);
    EXPECT_EQ(table.first, 0x20);
    EXPECT_EQ(table.last, 0x77);
    ASSERT_EQ(table.entries.size(), 88u);
    const std::pair<char, int> escapes[] = {
        {'"', 0x22}, {'\'', 0x27}, {'\\', 0x5C}, {'a', 0x07}, {'b', 0x08},
        {'f', 0x0C}, {'n', 0x0A},  {'r', 0x0D},  {'t', 0x09}, {'v', 0x0B},
    };
    int escape_count = 0;
    for (int c = table.first; c <= table.last; ++c) {
        if (table.entries[c - table.first] != table.marker) {
            ++escape_count;
        }
    }
    EXPECT_EQ(escape_count, 10);
    for (const auto& [character, byte] : escapes) {
        SCOPED_TRACE(character);
        EXPECT_EQ(table.entries[character - table.first], byte);
    }
}

}  // namespace
