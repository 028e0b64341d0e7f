// Bodies of trie_adt<K,V> and the one class trie_adt<xstr, u08>.
#include "containers/trie_adt.h"

#include <cstring>

#include "containers/element_codec.h"
#include "containers/element_rules.h"

namespace orin::db::nosql::nosql_db {

using orin::platform::exclusive_lock_guard;
using orin::platform::shared_lock_guard;

namespace {

// Reads the word's chars as unsigned bytes for the trie node calls.
const std::uint8_t* bytes_of(const orin::xstr& word) { return reinterpret_cast<const std::uint8_t*>(word.data); }

}  // namespace

// Clears the nodes and zeroes the count together, so word_count still matches the end-marked
// nodes.
template <typename K, typename V>
void trie_adt<K, V>::free_contents() {
    root.clear();
    word_count = 0;
    ab_adt::free_contents();
}

template <typename K, typename V>
std::uint64_t trie_adt<K, V>::size() {
    shared_lock_guard guard(this->lock);
    return word_count;
}

// Words are written in for_each_word order, each as a u64 length and its bytes; a trie that is not
// string keyed holds none, so its count is 0.
template <typename K, typename V>
bool trie_adt<K, V>::save(std::string& out) {
    shared_lock_guard guard(this->lock);
    this->write_header(out);
    put_u64(out, word_count);
    root.for_each_word([&out](const std::string& word) {
        put_u64(out, word.size());
        out.append(word);
    });
    return true;
}

template <typename K, typename V>
bool trie_adt<K, V>::load(orin::byte_reader& in) {
    exclusive_lock_guard guard(this->lock);
    std::uint64_t count = 0;
    // The count is read before string_keyed is checked, so a trie over another key type fails only
    // after consuming it.
    if (!in.get_u64(count) || !string_keyed) return false;
    // A count that the remaining bytes cannot hold, at min_element_bytes for each word, is refused
    // before any word is read.
    if (count > in.remaining() / min_element_bytes<orin::xstr>()) return false;
    orin::xstr word;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (!get_element(in, word)) return false;
        // insert answers false for a repeated or refused word; that word is passed over, and
        // word_count counts only the words added.
        if (root.insert(bytes_of(word), word.size)) ++word_count;
    }
    return true;
}

template <typename K, typename V>
bool trie_adt<K, V>::get_all(xvector<K>& out) {
    shared_lock_guard guard(this->lock);
    if (!string_keyed) return false;
    root.for_each_word([&out](const std::string& word) {
        // Each stored std::string becomes a new xstr of the same size; the copy is skipped for an
        // empty word.
        orin::xstr copy;
        copy.resize(word.size(), 0);
        if (!word.empty()) std::memcpy(copy.data, word.data(), word.size());
        out.push_back(std::move(copy));
    });
    return true;
}

template <typename K, typename V>
bool trie_adt<K, V>::get_count(std::uint64_t& out) {
    out = this->size();  // size takes the lock; none is held here
    return true;
}

template <typename K, typename V>
bool trie_adt<K, V>::del_all() {
    exclusive_lock_guard guard(this->lock);
    root.clear();
    word_count = 0;
    return true;
}

template <typename K, typename V>
bool trie_adt<K, V>::ins_plain(const K& word, const V&) {
    if (!string_keyed || !plain_insert_allowed || !is_storable_value(word)) return false;
    exclusive_lock_guard guard(this->lock);
    // All three checks come before the lock; when insert answers false, word_count is left
    // unchanged.
    if (!root.insert(bytes_of(word), word.size)) return false;
    ++word_count;
    return true;
}

template <typename K, typename V>
bool trie_adt<K, V>::get_contain(const K& word, bool& out) {
    if (!string_keyed) return false;
    shared_lock_guard guard(this->lock);
    // out is true when find returns a node for the word.
    out = root.find(bytes_of(word), word.size) != nullptr;
    return true;
}

template <typename K, typename V>
bool trie_adt<K, V>::get_ucontain(const K& word, bool& out) {
    if (!string_keyed) return false;
    shared_lock_guard guard(this->lock);
    // find_any_case matches the word ignoring ASCII case.
    out = root.find_any_case(bytes_of(word), word.size) != nullptr;
    return true;
}

// The only instantiation of this template.
template struct trie_adt<orin::xstr, std::uint8_t>;

}  // namespace orin::db::nosql::nosql_db
