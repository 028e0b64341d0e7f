// Recognising the words of the binary engine's word form. A word is looked
// up by a key made of a few of its characters at fixed positions, with 'z'
// standing for every position beyond the word's end, so abbreviations and
// other spellings with the same key characters are accepted ("al", "all"
// and "alx" all mean all). The keys live in small lookup trees built once,
// on first use, and never changed; lookups are safe from any thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "binengine/binary_command_format.h"

namespace orin::db::nosql {

// A lookup tree over keys made of the characters first..last. A node is
// marked present when a key ends there and then holds that key's value; its
// child array is made when its first child is added. Movable, not copyable.
template <char first, char last>
class lookup_trie {
public:
    lookup_trie() = default;
    lookup_trie(const lookup_trie&) = delete;
    lookup_trie& operator=(const lookup_trie&) = delete;
    lookup_trie(lookup_trie&&) = default;
    lookup_trie& operator=(lookup_trie&&) = default;

    // Adds key with its value. false (nothing changed): an empty key, a
    // character outside first..last, or a key that is present already.
    bool insert(std::string_view key, std::uint64_t value);

    // The value of key. false: an empty key, a character outside
    // first..last, a node without the needed child, or a key that reaches a
    // node not marked present.
    bool find(std::string_view key, std::uint64_t& value) const;

private:
    static constexpr std::size_t fanout = static_cast<std::size_t>(last - first) + 1;
    struct node {
        bool present = false;
        std::uint64_t value = 0;
        std::unique_ptr<std::array<std::unique_ptr<node>, fanout>> children;
    };

    static bool in_range(char c) { return c >= first && c <= last; }

    node root_;
};

// Characters '0' to 'z' (digits, upper case, '_' and lower case among them).
using word_trie = lookup_trie<'0', 'z'>;
// Characters 'a' to 'z'.
using letter_trie = lookup_trie<'a', 'z'>;

// The command of a command word, by its characters 0 and 5 ("gz" get, "rr"
// restore, "bp" backup, "cz" clear, "ce" create, ...). false: not a command.
bool find_command(std::string_view word, command_code& out);
// The kind of a kind word, by its characters 0, 1 and 6 (lower-case letters
// only: "trz" trie, "mue" multiset, "mua" multimap, "hab" hashtable, ...).
bool find_kind(std::string_view word, contype& out);
// The type of a type word, by its characters 0, 1 and 7 ("i3z" i32, "daz"
// date, "dae" datetime, ...).
bool find_type(std::string_view word, type_code& out);
// The cmd_type of an operation word, by its characters 0, 1, 3, 4 and 5.
// The words are those of the del usage text (idx, val, ptr_n, ptr, ptr_p,
// value), so idx_of, ptr_at, ptr_next, ptr_of, ptr_prev and value_of are not
// recognised; the empty word has the key "zzzzz" and is none.
bool find_operation(std::string_view word, cmd_type& out);

extern template class lookup_trie<'0', 'z'>;
extern template class lookup_trie<'a', 'z'>;

}  // namespace orin::db::nosql
