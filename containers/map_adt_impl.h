// Bodies of map_adt<K,V>. Included only by the translation units that
// instantiate the map classes (containers/factory/pair_factory.cpp.in).
#pragma once

#include <utility>

#include "containers/element_codec.h"
#include "containers/element_rules.h"
#include "containers/map_adt.h"

namespace orin::db::nosql::nosql_db {

// Empties the tree before handing the rest of the teardown to the base class.
template <typename K, typename V>
void map_adt<K, V>::free_contents() {
    tree.clear();
    ab_adt::free_contents();
}

template <typename K, typename V>
std::uint64_t map_adt<K, V>::size() {
    orin::platform::shared_lock_guard guard(this->lock);
    return tree.count;
}

template <typename K, typename V>
bool map_adt<K, V>::save(std::string& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    this->write_header(out);
    // The count is written ahead of the pairs so load knows how many records follow. The pairs
    // then go out in key order, smallest key first.
    put_u64(out, tree.count);
    for (const node_type* n = tree.first(); n != nullptr; n = n->next()) {
        put_element(out, n->key);
        put_element(out, n->value);
    }
    return true;
}

template <typename K, typename V>
bool map_adt<K, V>::load(orin::byte_reader& in) {
    orin::platform::exclusive_lock_guard guard(this->lock);
    std::uint64_t count = 0;
    if (!in.get_u64(count)) return false;
    // Each pair takes at least min_pair_bytes, so a count larger than the remaining bytes can hold
    // is refused before any pair is read. With a minimum of 2 bytes per pair and 10 bytes
    // remaining, any count above 5 fails at once.
    constexpr std::uint64_t min_pair_bytes = min_element_bytes<K>() + min_element_bytes<V>();
    if (count > in.remaining() / min_pair_bytes) return false;
    K key{};
    V value{};
    for (std::uint64_t i = 0; i < count; ++i) {
        if (!get_element(in, key) || !get_element(in, value)) return false;
        // Pairs inserted before a failed read or a refused key stay in the tree; load does not
        // undo them.
        if (!is_storable_key(key)) return false;
        tree.insert(key, value);  // a repeated key keeps the first record's value
    }
    return true;
}

template <typename K, typename V>
bool map_adt<K, V>::get_all(xvector<K>& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    for (const node_type* n = tree.first(); n != nullptr; n = n->next()) out.push_back(n->key);
    return true;
}

template <typename K, typename V>
bool map_adt<K, V>::get_count(std::uint64_t& out) {
    out = this->size();  // size takes the lock; none is held here
    return true;
}

template <typename K, typename V>
bool map_adt<K, V>::get_max(K& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    // An empty tree answers false and leaves out untouched.
    if (tree.count == 0) return false;
    out = tree.last()->key;
    return true;
}

template <typename K, typename V>
bool map_adt<K, V>::get_min(K& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    if (tree.count == 0) return false;
    out = tree.first()->key;
    return true;
}

template <typename K, typename V>
bool map_adt<K, V>::get_eq(const K& key, xvector<K>& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    // Keys are unique, so at most one key is appended: the stored one found by the lookup.
    const node_type* n = tree.find(key);
    if (n == nullptr) return false;
    out.push_back(n->key);
    return true;
}

template <typename K, typename V>
bool map_adt<K, V>::del_all() {
    orin::platform::exclusive_lock_guard guard(this->lock);
    tree.clear();
    return true;
}

template <typename K, typename V>
bool map_adt<K, V>::del_max() {
    orin::platform::exclusive_lock_guard guard(this->lock);
    if (tree.count == 0) return false;
    // erase_next answers the successor of the erased node, which is not needed here.
    tree.erase_next(tree.last());
    return true;
}

template <typename K, typename V>
bool map_adt<K, V>::del_min() {
    orin::platform::exclusive_lock_guard guard(this->lock);
    if (tree.count == 0) return false;
    tree.erase_next(tree.first());
    return true;
}

template <typename K, typename V>
bool map_adt<K, V>::del_eq(const K& key) {
    orin::platform::exclusive_lock_guard guard(this->lock);
    node_type* n = tree.find(key);
    if (n == nullptr) return false;
    tree.erase_next(n);
    return true;
}

template <typename K, typename V>
bool map_adt<K, V>::ins_plain(const K& key, const V& value) {
    if (!is_storable_key(key) || !is_storable_value(value)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    // insert answers false when the key is already present, and the stored value then stays.
    return tree.insert(key, value);
}

template <typename K, typename V>
bool map_adt<K, V>::rekey(node_type* node, const K& old_key, const K& new_key) {
    // Expects the exclusive lock to be held. If new_key is already present, the insert is refused,
    // the copied value goes back under old_key, and the count is unchanged. With old_key = 5 and
    // new_key = 7 already present, the node of 5 is erased, 7 is refused, and 5 is stored again
    // with its value.
    const V value = node->value;  // the node's strings die with it
    tree.erase_next(node);
    if (tree.insert(new_key, value)) return true;
    tree.insert(old_key, value);  // old_key was unique and its element is gone: stored again
    return false;
}

template <typename K, typename V>
bool map_adt<K, V>::set_max(const K& new_key) {
    if (!is_storable_key(new_key)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    if (tree.count == 0) return false;
    node_type* n = tree.last();
    // The key is copied out because rekey erases n before old_key is used again.
    const K old_key = n->key;
    return rekey(n, old_key, new_key);
}

template <typename K, typename V>
bool map_adt<K, V>::set_min(const K& new_key) {
    if (!is_storable_key(new_key)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    if (tree.count == 0) return false;
    node_type* n = tree.first();
    const K old_key = n->key;
    return rekey(n, old_key, new_key);
}

template <typename K, typename V>
bool map_adt<K, V>::set_eq(const K& key, const K& new_key) {
    // Only new_key is checked, and before the lock, since it is the only key that can enter the
    // tree here.
    if (!is_storable_key(new_key)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    node_type* n = tree.find(key);
    if (n == nullptr) return false;
    return rekey(n, key, new_key);  // a refused move puts the element under the caller's key
}

template <typename K, typename V>
bool map_adt<K, V>::get_value(const K& key, xvector<V>& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    const node_type* n = tree.find(key);
    if (n == nullptr) return false;
    // A copy of the value is appended; out is not cleared first, so earlier contents stay.
    out.push_back(n->value);
    return true;
}

template <typename K, typename V>
bool map_adt<K, V>::set_value(const K& key, const V& value) {
    if (!is_storable_value(value)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    node_type* n = tree.find(key);
    if (n == nullptr) return false;
    // The key and the node stay in place, so the tree's order is unaffected.
    n->value = value;
    return true;
}

}  // namespace orin::db::nosql::nosql_db
