// The trie kind: insertion rules, exact and case-blind lookups, listing
// order, del_all, tries built for other key or value types, over-long and
// high-byte words, and its record (bytes, round trip, repeated words,
// truncations, hostile counts).
#include "containers/trie_adt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "containers/element_rules.h"
#include "sequence_test_util.h"

namespace {

namespace nosql = orin::db::nosql::nosql_db;
using vyr_test::make;
using vyr_test::xs;
using trie = nosql::trie_adt<orin::xstr, std::uint8_t>;
using strings = std::vector<std::string>;

// Collects the whole listing as std::strings, expecting get_all to succeed.
strings words(trie& t) {
    orin::xvector<orin::xstr> out;
    EXPECT_TRUE(t.get_all(out));
    return vyr_test::strs(out);
}

bool ins(trie& t, const std::string& w) { return t.ins_plain(xs(w), 0); }

// The call's answer and the found flag are checked apart: the call can succeed while reporting the
// word absent.
bool contains(trie& t, const std::string& w, bool any_case) {
    bool out = false;
    EXPECT_TRUE(any_case ? t.get_ucontain(xs(w), out) : t.get_contain(xs(w), out));
    return out;
}

TEST(TrieAdt, InsertsCountsAndLists) {
    auto t = make<trie>();
    EXPECT_TRUE(ins(*t, "abc"));
    EXPECT_FALSE(ins(*t, "abc"));
    EXPECT_TRUE(ins(*t, "ab"));
    // The empty word and any word with a byte of 0x80 or above are refused, while 0x7f is still
    // accepted.
    EXPECT_FALSE(ins(*t, ""));
    EXPECT_FALSE(ins(*t, "a\x80"));
    EXPECT_TRUE(ins(*t, "a\x7f"));
    EXPECT_EQ(t->size(), 3u);
    std::uint64_t count = 0;
    EXPECT_TRUE(t->get_count(count));
    EXPECT_EQ(count, 3u);
    // Words are listed in byte order with a prefix before its extensions, so "a\x7f" comes after
    // "abc".
    EXPECT_EQ(words(*t), (strings{"ab", "abc", "a\x7f"}));
    EXPECT_FALSE(ins(*t, std::string(nosql::max_stored_string_bytes + 1, 'x')));
    EXPECT_TRUE(ins(*t, std::string(nosql::max_stored_string_bytes, 'x')));
    // The case-blind lookup matches the longest allowed word in lower case against its upper-case
    // probe.
    EXPECT_TRUE(contains(*t, std::string(nosql::max_stored_string_bytes, 'X'), true));
}

TEST(TrieAdt, ExactAndCaseBlindContain) {
    struct probe {
        strings stored;
        const char* word;
        bool exact;
        bool any_case;
    };
    // A stored word's prefix never matches. Case-blindness folds letters only, so "a!" does not
    // match "a1". With "ax" and "Ab" stored, "ab" is found case-blind through "Ab". The empty word
    // and a high-byte word are never found.
    const probe probes[] = {
        {{"abc"}, "ab", false, false}, {{"abc"}, "ABC", false, true}, {{"abc"}, "aBc", false, true},
        {{"a1"}, "A1", false, true},   {{"a1"}, "a!", false, false},  {{"ax", "Ab"}, "ab", false, true},
        {{"abc"}, "", false, false},   {{"abc"}, "abc\x80", false, false}, {{"q"}, "q", true, true},
    };
    for (const probe& p : probes) {
        SCOPED_TRACE(p.word);
        auto t = make<trie>();
        for (const std::string& w : p.stored) ASSERT_TRUE(ins(*t, w));
        EXPECT_EQ(contains(*t, p.word, false), p.exact);
        EXPECT_EQ(contains(*t, p.word, true), p.any_case);
    }
}

TEST(TrieAdt, DelAllEmptiesAndKeepsItUsable) {
    auto t = make<trie>();
    for (const char* w : {"b", "a", "ab", "B"}) ASSERT_TRUE(ins(*t, w));
    // Byte order puts upper-case "B" ahead of every lower-case word.
    EXPECT_EQ(words(*t), (strings{"B", "a", "ab", "b"}));
    EXPECT_TRUE(t->del_all());
    EXPECT_EQ(t->size(), 0u);
    EXPECT_EQ(words(*t), strings{});
    EXPECT_FALSE(contains(*t, "a", false));
    EXPECT_TRUE(ins(*t, "a"));
    EXPECT_EQ(t->size(), 1u);
}

// The trie refuses the positional and equality operations and leaves the output list empty.
TEST(TrieAdt, OtherSlotsAnswerFalse) {
    auto t = make<trie>();
    ASSERT_TRUE(ins(*t, "a"));
    orin::xstr out;
    orin::xvector<orin::xstr> list;
    EXPECT_FALSE(t->get_first(out));
    EXPECT_FALSE(t->ins_last(xs("b")));
    EXPECT_FALSE(t->del_first());
    EXPECT_FALSE(t->get_eq(xs("a"), list));
    EXPECT_EQ(list.size, 0u);
}

TEST(TrieAdt, BuiltForAnotherKeyOrValueType) {
    auto t = make<trie>();
    // With string keys switched off, every string operation is refused and nothing is stored, yet
    // del_all still succeeds.
    t->string_keyed = false;
    bool found = true;
    orin::xvector<orin::xstr> list;
    EXPECT_FALSE(ins(*t, "a"));
    EXPECT_FALSE(t->get_all(list));
    EXPECT_FALSE(t->get_contain(xs("a"), found));
    EXPECT_FALSE(t->get_ucontain(xs("a"), found));
    EXPECT_EQ(t->size(), 0u);
    EXPECT_TRUE(t->del_all());
    std::string record;
    ASSERT_TRUE(t->save(record));
    std::string header;
    t->write_header(header);
    // save still writes the header followed by eight zero bytes, but a load of those same eight
    // bytes is refused.
    EXPECT_EQ(record, header + std::string(8, '\0'));
    const std::string body(8, '\0');
    orin::byte_reader in(body.data(), body.size());
    EXPECT_FALSE(t->load(in));
    auto v = make<trie>();
    // With plain insertion disallowed, ins is refused while lookups still work and find nothing.
    v->plain_insert_allowed = false;
    EXPECT_FALSE(ins(*v, "a"));
    EXPECT_TRUE(v->get_contain(xs("a"), found));
    EXPECT_FALSE(found);
}

TEST(TrieAdt, RecordPinsBytesRoundTripsAndRefusesDamage) {
    auto t = make<trie>();
    for (const char* w : {"b", "ab"}) ASSERT_TRUE(ins(*t, w));
    std::string record;
    ASSERT_TRUE(t->save(record));
    std::string header;
    t->write_header(header);
    EXPECT_EQ(header.substr(8, 4), "trie");
    const std::string body = record.substr(header.size());
    // The body is an eight-byte word count followed by each word behind an eight-byte length, in
    // listing order: "ab" before "b".
    const std::string expected = std::string("\x02\0\0\0\0\0\0\0", 8) + std::string("\x02\0\0\0\0\0\0\0", 8) + "ab" +
                                 std::string("\x01\0\0\0\0\0\0\0", 8) + "b";
    EXPECT_EQ(body, expected);

    auto copy = make<trie>();
    orin::byte_reader in(body.data(), body.size());
    ASSERT_TRUE(copy->load(in));
    EXPECT_EQ(words(*copy), (strings{"ab", "b"}));
    EXPECT_EQ(copy->size(), 2u);

    // A body naming one word twice, and one with a high byte: passed over.
    const std::string twice = std::string("\x03\0\0\0\0\0\0\0", 8) + std::string("\x01\0\0\0\0\0\0\0", 8) + "x" +
                              std::string("\x01\0\0\0\0\0\0\0", 8) + "x" + std::string("\x01\0\0\0\0\0\0\0", 8) +
                              "\x90";
    auto dup = make<trie>();
    orin::byte_reader twice_in(twice.data(), twice.size());
    // The count claims three words, yet the load succeeds and keeps only the first "x": the
    // repeated word and the high-byte word are skipped.
    ASSERT_TRUE(dup->load(twice_in));
    EXPECT_EQ(words(*dup), strings{"x"});
    EXPECT_EQ(dup->size(), 1u);

    // Every strict prefix of the body, the empty one included, must be refused.
    for (std::size_t cut = 0; cut < body.size(); ++cut) {
        auto partial = make<trie>();
        orin::byte_reader short_in(body.data(), cut);
        EXPECT_FALSE(partial->load(short_in)) << cut;
    }
    std::string hostile = body;
    hostile[8 + 7] = '\x7f';  // top byte of the first word's length
    auto refused = make<trie>();
    orin::byte_reader hostile_in(hostile.data(), hostile.size());
    EXPECT_FALSE(refused->load(hostile_in));
    std::string huge_count = body;
    // The same object refused the previous load and is used again, now with a word count whose top
    // byte is raised.
    huge_count[7] = '\x7f';
    orin::byte_reader count_in(huge_count.data(), huge_count.size());
    EXPECT_FALSE(refused->load(count_in));
}

}  // namespace
