// trie_adt<K,V>: the container kind "trie", a set of distinct words over a
// 128-way prefix tree (storage/trie_node.h). A word is 1 to
// max_stored_string_bytes bytes, each below 128. Words are added one at a
// time, tested exactly or ignoring ASCII case, listed in ascending unsigned
// byte order (a word before its extensions), counted and removed all at once.
// Its header records key type string and value type u08 whatever it was
// created for.
// Invariants: word_count is the number of end-marked nodes below the root;
// the root is never end-marked.
// Only trie_adt<xstr, u08> is instantiated (containers/trie_adt.cpp). A
// factory asked for another key type or another value type builds that
// class with the flags below, which give the behaviour of the class over
// those types: a trie over a non-string key takes no word (get_all,
// ins_plain, get_contain and get_ucontain answer false, save writes a count
// of 0) and its load answers false after the word count; one over another
// value type refuses the plain insert.
// Locking: each slot takes the container's lock for its whole work, shared
// to read, exclusive to change; destroy takes none. Lists are appended to.
#pragma once

#include <cstdint>
#include <string>

#include "containers/adt.h"
#include "containers/container_kind.h"
#include "storage/trie_node.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
struct trie_adt : adt<K, V> {
    // false: created for a key type other than string; serves no word.
    bool string_keyed = true;
    // false: created for a value type other than u08; ins_plain answers false.
    bool plain_insert_allowed = true;

    orin::adt::trie_node root;     // node of the empty word; guarded by this->lock
    std::uint64_t word_count = 0;  // guarded by this->lock

    trie_adt() : adt<K, V>(container_kind::trie) {}

    // Frees every node and child array, then the name.
    void free_contents() override;
    std::uint64_t size() override;
    // Appends the header, the u64 word count and the words in listing order,
    // each as a u64 length and its bytes. Always true.
    bool save(std::string& out) override;
    // Adds the words of a body as ins_plain does; a repeated word or one
    // with a byte of 128 or more is passed over. false: not string keyed,
    // short data, an impossible count or an over-long word (the words read
    // before stay).
    bool load(orin::byte_reader& in) override;

    // Every word in listing order. false: not string keyed.
    bool get_all(xvector<K>& out) override;
    bool get_count(std::uint64_t& out) override;
    // Removes every word; always true.
    bool del_all() override;
    // Adds the word. false: empty, over-long, a byte of 128 or more, held
    // already, not string keyed or plain insert not allowed.
    bool ins_plain(const K& word, const V& value) override;
    // out = the word is held (exactly / ignoring ASCII case). false only
    // when not string keyed; the empty word is not held.
    bool get_contain(const K& word, bool& out) override;
    bool get_ucontain(const K& word, bool& out) override;

protected:
    ~trie_adt() override = default;
};

extern template struct trie_adt<orin::xstr, std::uint8_t>;

}  // namespace orin::db::nosql::nosql_db
