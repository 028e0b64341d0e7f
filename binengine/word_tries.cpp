/*
 * Maps command, kind, type and operation words to their codes by a few of their characters. Each
 * lookup builds a short key from fixed positions of the word, padding with 'z' past its end, and
 * finds it in a static trie built on first use. Each trie node holds one child array over a fixed
 * character range, allocated only when the node gets its first child.
 */
#include "binengine/word_tries.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace orin::db::nosql {

template <char first, char last>
bool lookup_trie<first, last>::insert(std::string_view key, std::uint64_t value) {
    // Every character is checked before any node is made, so a refused key adds no nodes. Empty
    // keys and keys already present are refused too, and a duplicate keeps its first value.
    if (key.empty()) return false;
    for (const char c : key) {
        if (!in_range(c)) return false;
    }
    node* at = &root_;
    for (const char c : key) {
        if (!at->children) at->children = std::make_unique<std::array<std::unique_ptr<node>, fanout>>();
        std::unique_ptr<node>& child = (*at->children)[static_cast<std::size_t>(c - first)];
        if (!child) child = std::make_unique<node>();
        at = child.get();
    }
    if (at->present) return false;
    at->present = true;
    at->value = value;
    return true;
}

template <char first, char last>
bool lookup_trie<first, last>::find(std::string_view key, std::uint64_t& value) const {
    if (key.empty()) return false;
    const node* at = &root_;
    for (const char c : key) {
        // A character outside the range, such as an upper-case letter in the letters-only trie,
        // misses instead of indexing past the array.
        if (!at->children || !in_range(c)) return false;
        at = (*at->children)[static_cast<std::size_t>(c - first)].get();
        if (at == nullptr) return false;
    }
    if (!at->present) return false;
    value = at->value;
    return true;
}

// The two ranges the tries below use are instantiated here, where the member bodies are.
template class lookup_trie<'0', 'z'>;
template class lookup_trie<'a', 'z'>;

namespace {

using key_entry = std::pair<std::string_view, std::uint64_t>;

// The key of a word: its characters at the positions, 'z' past its end.
std::string word_key(std::string_view word, std::initializer_list<std::size_t> positions) {
    std::string key;
    // Example: "get" at positions 0 and 5 gives "gz", since position 5 is past its end.
    for (const std::size_t at : positions) key.push_back(at < word.size() ? word[at] : 'z');
    return key;
}

template <typename Trie>
Trie make_trie(std::initializer_list<key_entry> entries) {
    Trie trie;
    // insert's refusals are ignored; the entries are fixed.
    for (const auto& [key, value] : entries) trie.insert(key, value);
    return trie;
}

const word_trie& command_trie() {
    // The function-local static is initialised once, on the first call, even when several threads
    // call at once.
    static const word_trie trie = make_trie<word_trie>({
        {"gz", 0}, {"sz", 1}, {"kz", 2}, {"iz", 3}, {"dz", 4},
        {"ez", 5}, {"rr", 6}, {"bp", 7}, {"cz", 8}, {"ce", 9},
    });
    return trie;
}

const letter_trie& kind_trie() {
    static const letter_trie trie = make_trie<letter_trie>({
        {"trz", 0}, {"vez", 1}, {"stz", 2}, {"quz", 3}, {"dez", 4}, {"hez", 5}, {"sez", 6},
        {"maz", 7}, {"liz", 8}, {"mue", 9}, {"mua", 10}, {"hab", 11}, {"hap", 12},
    });
    return trie;
}

const word_trie& type_trie() {
    static const word_trie trie = make_trie<word_trie>({
        {"i0z", 0}, {"u0z", 1}, {"i1z", 2}, {"u1z", 3}, {"i3z", 4}, {"u3z", 5}, {"i6z", 6},
        {"u6z", 7}, {"flz", 8}, {"doz", 9}, {"stz", 10}, {"daz", 11}, {"tiz", 12}, {"dae", 13},
    });
    return trie;
}

const word_trie& op_trie() {
    static const word_trie trie = make_trie<word_trie>({
        {"alzzz", 0},  {"cotai", 1},  {"contz", 2},  {"eqzzz", 3},  {"fistz", 4},  {"fist_", 5},
        {"gezzz", 6},  {"gtzzz", 7},  {"idzzz", 8},  {"latzz", 9},  {"lat_k", 10}, {"lezzz", 11},
        {"leezz", 12}, {"letzz", 13}, {"ltzzz", 14}, {"ltezz", 15}, {"lttzz", 16}, {"mazzz", 17},
        {"ma_kz", 18}, {"mizzz", 19}, {"mi_kz", 20}, {"ntzzz", 21}, {"vazzz", 22}, {"pt_nz", 23},
        {"ptzzz", 24}, {"pt_pz", 25}, {"ragez", 26}, {"rakzz", 27}, {"ucnta", 28}, {"vauez", 29},
    });
    return trie;
}

template <typename Code, typename Trie>
bool find_code(const Trie& trie, const std::string& key, Code& out) {
    std::uint64_t value = 0;
    if (!trie.find(key, value)) return false;
    out = static_cast<Code>(value);
    return true;
}

}  // namespace

bool find_command(std::string_view word, command_code& out) {
    // Only characters 0 and 5 decide: "create" gives "ce" and code 9, while "clear" gives "cz" and
    // code 8, as does any word starting with c that is shorter than six characters.
    return find_code(command_trie(), word_key(word, {0, 5}), out);
}

bool find_kind(std::string_view word, contype& out) { return find_code(kind_trie(), word_key(word, {0, 1, 6}), out); }

bool find_type(std::string_view word, type_code& out) {
    return find_code(type_trie(), word_key(word, {0, 1, 7}), out);
}

bool find_operation(std::string_view word, cmd_type& out) {
    // Five positions are read here, so any word that matches them maps to that operation whatever
    // its other characters are.
    return find_code(op_trie(), word_key(word, {0, 1, 3, 4, 5}), out);
}

}  // namespace orin::db::nosql
