/*
 * Tests the byte trie through thin wrappers that pass a std::string as a byte pointer and a
 * length. Insertion refuses empty words, duplicates and any byte from 0x80 up. Lookups come in an
 * exact form and a case-blind form. The word listing is in plain byte order with a prefix before
 * its extensions, which is the order std::set<std::string> gives, so the randomized test compares
 * the two directly. One test runs every operation over a 400000-byte word.
 */
#include "storage/trie_node.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using orin::adt::trie_node;

const std::uint8_t* bytes(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }
bool insert(trie_node& t, const std::string& s) { return t.insert(bytes(s), s.size()); }
bool holds(const trie_node& t, const std::string& s) { return t.find(bytes(s), s.size()) != nullptr; }
bool holds_any_case(const trie_node& t, const std::string& s) {
    return t.find_any_case(bytes(s), s.size()) != nullptr;
}

std::vector<std::string> words(const trie_node& t) {
    std::vector<std::string> out;
    t.for_each_word([&out](const std::string& w) { out.push_back(w); });
    return out;
}

TEST(TrieNode, InsertRefusesEmptyDuplicateAndHighBytes) {
    trie_node t;
    EXPECT_TRUE(insert(t, "abc"));
    EXPECT_FALSE(insert(t, "abc"));
    EXPECT_TRUE(insert(t, "ab"));
    EXPECT_FALSE(insert(t, ""));
    EXPECT_FALSE(insert(t, std::string("a\x80", 2)));
    EXPECT_FALSE(insert(t, std::string("\xff")));
    EXPECT_TRUE(insert(t, std::string("a\x7f", 2)));
    EXPECT_TRUE(insert(t, std::string("\0z", 2)));
    // Byte order decides: "\0z" comes first, "ab" precedes "abc" as its prefix, and "abc" precedes
    // "a\x7f" because 'b' is below 0x7f.
    EXPECT_EQ(words(t), (std::vector<std::string>{std::string("\0z", 2), "ab", "abc", std::string("a\x7f", 2)}));
    EXPECT_TRUE(t.child('a')->child(0x7f)->is_end);
}

TEST(TrieNode, ListingOrderPutsAPrefixBeforeItsExtensions) {
    trie_node t;
    for (const char* w : {"b", "a", "ab", "B"}) EXPECT_TRUE(insert(t, w));
    // 'B' (0x42) sorts before 'a' (0x61), so the listing folds no case.
    EXPECT_EQ(words(t), (std::vector<std::string>{"B", "a", "ab", "b"}));
}

TEST(TrieNode, ExactAndCaseBlindLookups) {
    struct probe {
        std::vector<const char*> stored;
        const char* key;
        bool exact;
        bool any_case;
    };
    // Only letters fold. "a!" does not match "a1", and '@' and '`' do not match each other even
    // though they differ in the same bit as 'A' and 'a'. With "ax" and "Ab" stored, "ab" is found
    // only if the case-blind search goes on into the 'A' branch after the 'a' branch fails.
    const probe probes[] = {
        {{"abc"}, "ab", false, false},     {{"abc"}, "ABC", false, true},  {{"abc"}, "aBc", false, true},
        {{"abc"}, "abc", true, true},      {{"abc"}, "", false, false},    {{"a1"}, "A1", false, true},
        {{"a1"}, "a!", false, false},      {{"ax", "Ab"}, "ab", false, true}, {{"aB"}, "Ab", false, true},
        {{"ab", "Ab"}, "ab", true, true},  {{"abc"}, "abcd", false, false}, {{"[", "{"}, "[", true, true},
        {{"@"}, "`", false, false},
    };
    for (const probe& p : probes) {
        SCOPED_TRACE(std::string(p.key));
        trie_node t;
        for (const char* w : p.stored) ASSERT_TRUE(insert(t, w));
        EXPECT_EQ(holds(t, p.key), p.exact);
        EXPECT_EQ(holds_any_case(t, p.key), p.any_case);
    }
}

TEST(TrieNode, ExactMatchWinsOverACaseVariant) {
    trie_node t;
    ASSERT_TRUE(insert(t, "ab"));
    ASSERT_TRUE(insert(t, "Ab"));
    // With both spellings stored, the case-blind lookup must return the exact node rather than the
    // first variant it meets.
    EXPECT_EQ(t.find_any_case(bytes("ab"), 2), t.find(bytes("ab"), 2));
    EXPECT_EQ(t.find_any_case(bytes("Ab"), 2), t.find(bytes("Ab"), 2));
}

TEST(TrieNode, HighBytesAreNeverFound) {
    trie_node t;
    ASSERT_TRUE(insert(t, "a"));
    for (const char* key : {"\x80", "a\x80", "\xe1", "\xc1"}) {
        EXPECT_FALSE(holds(t, key));
        EXPECT_FALSE(holds_any_case(t, key));
    }
}

TEST(TrieNode, ClearKeepsTheNodeUsable) {
    trie_node t;
    for (const char* w : {"x", "xy", "q"}) ASSERT_TRUE(insert(t, w));
    t.clear();
    EXPECT_EQ(t.children, nullptr);
    EXPECT_EQ(words(t), (std::vector<std::string>{}));
    EXPECT_FALSE(holds(t, "x"));
    EXPECT_TRUE(insert(t, "x"));
    EXPECT_EQ(words(t), (std::vector<std::string>{"x"}));
}

// A walk of one call per byte would exhaust the stack here.
TEST(TrieNode, VeryLongWordsAreStoredFoundListedAndCleared) {
    trie_node t;
    std::string word(400000, 'q');
    // Every byte of the all-'Q' probe differs in case from the stored word, including the last, so
    // the case-blind lookup must fold at each step.
    word.back() = 'Z';
    ASSERT_TRUE(insert(t, word));
    EXPECT_TRUE(holds(t, word));
    std::string upper(word.size(), 'Q');
    upper.back() = 'z';
    EXPECT_TRUE(holds_any_case(t, upper));
    EXPECT_EQ(words(t), (std::vector<std::string>{word}));
    t.clear();
    EXPECT_FALSE(holds(t, word));
}

TEST(TrieNode, AgreesWithASetModel) {
    const unsigned seed = 20261216;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const char alphabet[] = {'a', 'b', 'A', 'B', '0', '\0', '\x7f'};
    auto random_word = [&] {
        std::string w(rng() % 5, 'a');
        for (char& c : w) c = alphabet[rng() % sizeof(alphabet)];
        return w;
    };
    trie_node t;
    std::set<std::string> model;
    for (int i = 0; i < 3000; ++i) {
        const std::string w = random_word();
        // The trie refuses empty words, so a word counts as fresh only when it is non-empty and
        // new to the model.
        const bool fresh = !w.empty() && model.insert(w).second;
        ASSERT_EQ(insert(t, w), fresh) << i;
        const std::string probe = random_word();
        ASSERT_EQ(holds(t, probe), model.count(probe) == 1) << i;
    }
    // Every alphabet byte is below 0x80, so std::set's order equals the trie's byte order whether
    // char is signed or not.
    EXPECT_EQ(words(t), std::vector<std::string>(model.begin(), model.end()));
}

}  // namespace
