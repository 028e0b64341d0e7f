#include "binengine/word_tries.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace orin::db::nosql;

TEST(LookupTrie, InsertAndFind) {
    word_trie trie;
    EXPECT_FALSE(trie.insert("", 1));
    EXPECT_TRUE(trie.insert("ab", 7));
    EXPECT_FALSE(trie.insert("ab", 8));  // present already: value kept
    EXPECT_FALSE(trie.insert("a~", 9));  // outside '0'..'z'
    std::uint64_t value = 0;
    ASSERT_TRUE(trie.find("ab", value));
    EXPECT_EQ(value, 7u);
    EXPECT_FALSE(trie.find("a", value));    // a node on the way, not a key
    EXPECT_FALSE(trie.find("abc", value));  // a node without children
    EXPECT_FALSE(trie.find("", value));
    EXPECT_FALSE(trie.find("a\x7f", value));
    EXPECT_FALSE(trie.find(std::string("a\x80", 2), value));

    letter_trie letters;
    EXPECT_FALSE(letters.insert("a0", 1));
    EXPECT_TRUE(letters.insert("za", 2));
    EXPECT_FALSE(letters.find("Za", value));
    ASSERT_TRUE(letters.find("za", value));
    EXPECT_EQ(value, 2u);
}

// A word and the code it stands for; -1 when it stands for none.
struct word_case {
    const char* word;
    int code;
};

// Looks every word up with find and checks the code it gives.
template <typename Code, typename Find, std::size_t n>
void check_words(const word_case (&cases)[n], Find find) {
    for (const word_case& c : cases) {
        SCOPED_TRACE(c.word);
        Code code{};
        ASSERT_EQ(find(c.word, code), c.code >= 0);
        if (c.code >= 0) {
            EXPECT_EQ(static_cast<int>(code), c.code);
        }
    }
}

// The key is the word's characters 0 and 5, 'z' past its end.
const word_case command_cases[] = {
    {"get", 0},     {"g", 0},        {"gxyz", 0},     {"set", 1},    {"kvs", 2},      {"ins", 3},
    {"insert", -1}, {"del", 4},      {"delete", -1},  {"erase", 5},  {"e", 5},        {"restore", 6},
    {"rxxxxr", 6},  {"r", -1},       {"backup", 7},   {"bxxxxp", 7}, {"back", -1},    {"clear", 8},
    {"c", 8},       {"cr", 8},       {"crea", 8},     {"creat", 8},  {"create", 9},   {"cxxxxe", 9},
    {"cleared", 9}, {"Get", -1},    {"", -1},        {"x", -1},     {"~", -1},
};

TEST(FindCommand, KeyOfCharactersZeroAndFive) {
    check_words<command_code>(command_cases, find_command);
}

// The key is the characters 0, 1 and 6, lower-case letters only.
const word_case kind_cases[] = {
    {"trie", 0},      {"tr", 0},        {"t", -1},          {"vector", 1},   {"ve", 1},     {"vectors", -1},
    {"stack", 2},     {"queue", 3},     {"deque", 4},       {"heap", 5},     {"set", 6},    {"map", 7},
    {"list", 8},      {"multiset", 9},  {"muxxxxe", 9},     {"multimap", 10}, {"multi", -1}, {"hashtable", 11},
    {"hashmap", 12},  {"haxxxxp", 12},  {"hash", -1},       {"Map", -1},     {"m4p", -1},   {"", -1},
};

TEST(FindKind, KeyOfCharactersZeroOneAndSix) {
    check_words<contype>(kind_cases, find_kind);
}

// The key is the characters 0, 1 and 7.
const word_case type_cases[] = {
    {"i08", 0},     {"i0", 0},       {"i8", -1},      {"u08", 1},      {"i16", 2},     {"u16", 3},
    {"i32", 4},     {"i3", 4},       {"u32", 5},      {"i64", 6},      {"u64", 7},     {"float", 8},
    {"fl", 8},      {"double", 9},   {"do", 9},       {"string", 10},  {"st", 10},     {"date", 11},
    {"da", 11},     {"time", 12},    {"datetime", 13}, {"daxxxxxe", 13}, {"datetimes", 13}, {"dates", 11},
    {"f", -1},      {"I32", -1},     {"", -1},
};

TEST(FindType, KeyOfCharactersZeroOneAndSeven) {
    check_words<type_code>(type_cases, find_type);
}

// The key is the characters 0, 1, 3, 4 and 5; the words of the del usage.
const word_case op_cases[] = {
    {"all", 0},       {"al", 0},        {"alx", 0},      {"contain", 1},  {"count", 2},    {"eq", 3},
    {"first", 4},     {"first_k", 5},   {"ge", 6},       {"gt", 7},       {"idx", 8},      {"last", 9},
    {"last_k", 10},   {"le", 11},       {"lege", 12},    {"legt", 13},    {"lt", 14},      {"ltge", 15},
    {"ltgt", 16},     {"max", 17},      {"max_k", 18},   {"min", 19},     {"min_k", 20},   {"nth", 21},
    {"val", 22},      {"ptr_n", 23},    {"ptr", 24},     {"ptr_p", 25},   {"range", 26},   {"rank", 27},
    {"ucontain", 28}, {"value", 29},    {"fixst", 4},    {"maa_k", 18},
    {"idx_of", -1},   {"ptr_at", -1},   {"ptr_next", -1}, {"ptr_of", -1}, {"ptr_prev", -1}, {"value_of", -1},
    {"", -1},         {"a", -1},        {"ALL", -1},
};

TEST(FindOperation, KeyOfCharactersZeroOneThreeFourAndFive) {
    check_words<cmd_type>(op_cases, find_operation);
}

}  // namespace
