/*
 * Checks split_command, which cuts a command line into at most sixteen words: only blanks
 * separate, quoted words are unescaped into the copies store, and a count of 0 means the line was
 * refused. One table of cases runs through a single loop. Two further tests check that nothing is
 * written behind the word array and that bare words point into the line.
 */
#include "binengine/split_command.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using namespace orin::db::nosql;

struct split_case {
    const char* name;
    std::string line;
    std::vector<std::string> words;  // empty: refused
};

// Builds n words w0, w1, ... joined by single blanks, with none at either end; words_of(3) is "w0
// w1 w2".
std::string words_of(std::size_t n) {
    std::string line;
    for (std::size_t i = 0; i < n; ++i) line += (i == 0 ? "w" : " w") + std::to_string(i);
    return line;
}

std::vector<std::string> expected_words(std::size_t n) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < n; ++i) words.push_back(std::string("w").append(std::to_string(i)));
    return words;
}

// One trailing blank after the sixteenth word is accepted. Two blanks, or a blank after a quoted
// sixteenth word, refuse the line, as seventeen words do.
const split_case split_cases[] = {
    {"empty line", "", {}},
    {"only blanks", "    ", {}},
    {"blanks separate, runs of them too", "  get  5 all ", {"get", "5", "all"}},
    {"a tab is no separator", "get\t5 all", {"get\t5", "all"}},
    {"quoted path keeps its blank", "backup \"my db.bin\"", {"backup", "my db.bin"}},
    {"quoted word first", "\"get\" 5", {"get", "5"}},
    {"escapes unescaped", "ins 1 \"a\\tb\\x41\\u00e9\\\"\"", {"ins", "1", "a\tbA\xc3\xa9\""}},
    {"a character after a closing quote starts a word", "\"ab\"cd", {"ab", "cd"}},
    {"empty quoted word has no text", "ins 1 \"\" x", {"ins", "1", "", "x"}},
    {"quote inside a bare word refuses", "ins 1 a\"b", {}},
    {"quote left open refuses", "backup \"a b", {}},
    {"line ending inside an escape refuses", "ins 1 \"ab\\u00", {}},
    {"sixteen words", words_of(16), expected_words(16)},
    {"sixteen words and a trailing blank", words_of(16) + " ", expected_words(16)},
    {"seventeen words refuse", words_of(17), {}},
    {"two blanks after the sixteenth word refuse", words_of(16) + "  ", {}},
    {"a blank after a quoted sixteenth word refuses", words_of(15) + " \"q\" ", {}},
};

TEST(SplitCommand, Cases) {
    for (const split_case& c : split_cases) {
        SCOPED_TRACE(c.name);
        std::array<command_token, max_command_words> words;
        unescaped_copies copies;
        const std::size_t count = split_command(c.line.data(), c.line.size(), words, copies);
        // A refused line and an empty line both give 0, which matches an empty expected list.
        ASSERT_EQ(count, c.words.size());
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(token_view(words[i]), c.words[i]) << i;
    }
}

TEST(SplitCommand, NeverWritesPastSixteenWords) {
    struct guarded {
        std::array<command_token, max_command_words> words;
        // Lies right behind the array and starts zeroed by g{}, so any write past the sixteenth
        // slot shows up here.
        command_token after;
    } g{};
    const std::string line = words_of(40) + " \"quoted tail\"";
    unescaped_copies copies;
    EXPECT_EQ(split_command(line.data(), line.size(), g.words, copies), 0u);
    EXPECT_EQ(g.after.text, nullptr);
    EXPECT_EQ(g.after.length, 0u);
    EXPECT_FALSE(g.after.is_quoted());
}

TEST(SplitCommand, BareWordsViewTheLineAndReadOnlyItsLength) {
    const std::string text = "kvs 12 tail";
    std::array<command_token, max_command_words> words;
    unescaped_copies copies;
    // The length 6 covers only "kvs 12", so "tail" must not become a word; the second word's text
    // points into the line at offset 4 rather than into copies.
    ASSERT_EQ(split_command(text.data(), 6, words, copies), 2u);
    EXPECT_EQ(words[1].text, text.data() + 4);
    EXPECT_EQ(token_view(words[1]), "12");
}

}  // namespace
