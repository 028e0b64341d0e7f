// Bodies of avl_map_base<K, V, Keys>. Included only by the units that
// instantiate the map and multimap classes (the generated factory units).
#pragma once

#include "containers/avl_map_base.h"
#include "containers/element_codec.h"
#include "containers/element_rules.h"

namespace orin::db::nosql::nosql_db {

// Takes no lock, since its caller holds the database lock exclusively. The nodes are freed before
// the base releases the name.
template <typename K, typename V, orin::adt::avl_keys Keys>
void avl_map_base<K, V, Keys>::free_contents() {
    tree.clear();
    ab_adt::free_contents();
}

template <typename K, typename V, orin::adt::avl_keys Keys>
std::uint64_t avl_map_base<K, V, Keys>::size() {
    orin::platform::shared_lock_guard guard(this->lock);
    return tree.count;
}

// The body is written in tree order, so load's in-order inserts rebuild the same stored order,
// duplicates of a multimap key included.
template <typename K, typename V, orin::adt::avl_keys Keys>
bool avl_map_base<K, V, Keys>::save(std::string& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    this->write_header(out);
    put_u64(out, tree.count);
    for (const node_type* n = tree.first(); n != nullptr; n = n->next()) {
        put_element(out, n->key);
        put_element(out, n->value);
    }
    return true;
}

// The exclusive lock is held for the whole read, so no reader sees a half-loaded container.
template <typename K, typename V, orin::adt::avl_keys Keys>
bool avl_map_base<K, V, Keys>::load(orin::byte_reader& in) {
    orin::platform::exclusive_lock_guard guard(this->lock);
    std::uint64_t count = 0;
    if (!in.get_u64(count)) return false;
    if constexpr (unique_keys) {
        constexpr std::uint64_t min_pair_bytes = min_element_bytes<K>() + min_element_bytes<V>();
        // Divides rather than multiplies so a huge count cannot overflow. For example, with K =
        // u32 and V = u08 a pair takes at least 5 bytes, so 20 bytes left allow a count of at most
        // 4.
        if (count > in.remaining() / min_pair_bytes) return false;
    }
    K key{};
    V value{};
    for (std::uint64_t i = 0; i < count; ++i) {
        if (!get_element(in, key) || !get_element(in, value)) return false;
        // get_element has already refused over-long strings, so this check only has to catch a NaN
        // key.
        if (!is_storable_key(key)) return false;
        tree.insert(key, value);  // a map keeps a repeated key's first value
    }
    return true;
}

template <typename K, typename V, orin::adt::avl_keys Keys>
bool avl_map_base<K, V, Keys>::get_all(xvector<K>& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    for (const node_type* n = tree.first(); n != nullptr; n = n->next()) out.push_back(n->key);
    return true;
}

template <typename K, typename V, orin::adt::avl_keys Keys>
bool avl_map_base<K, V, Keys>::get_count(std::uint64_t& out) {
    out = this->size();  // size takes the lock; none is held here
    return true;
}

template <typename K, typename V, orin::adt::avl_keys Keys>
bool avl_map_base<K, V, Keys>::get_max(K& out) {
    return read_end(true, out);
}

template <typename K, typename V, orin::adt::avl_keys Keys>
bool avl_map_base<K, V, Keys>::get_min(K& out) {
    return read_end(false, out);
}

// Shared by get_max and get_min. out is written only when a pair exists.
template <typename K, typename V, orin::adt::avl_keys Keys>
bool avl_map_base<K, V, Keys>::read_end(bool last, K& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    if (tree.count == 0) return false;
    out = (last ? tree.last() : tree.first())->key;
    return true;
}

template <typename K, typename V, orin::adt::avl_keys Keys>
bool avl_map_base<K, V, Keys>::get_eq(const K& key, xvector<K>& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    const std::uint64_t found = tree.for_each_equal(key, [&out](const node_type* n) { out.push_back(n->key); });
    return found != 0 || !unique_keys;  // a multimap answers an absent key with no rows
}

template <typename K, typename V, orin::adt::avl_keys Keys>
bool avl_map_base<K, V, Keys>::del_all() {
    orin::platform::exclusive_lock_guard guard(this->lock);
    tree.clear();
    return true;
}

template <typename K, typename V, orin::adt::avl_keys Keys>
bool avl_map_base<K, V, Keys>::del_max() {
    return erase_end(true);
}

template <typename K, typename V, orin::adt::avl_keys Keys>
bool avl_map_base<K, V, Keys>::del_min() {
    return erase_end(false);
}

// Shared by del_max and del_min. The node to erase is chosen under the same lock that erases it.
template <typename K, typename V, orin::adt::avl_keys Keys>
bool avl_map_base<K, V, Keys>::erase_end(bool last) {
    orin::platform::exclusive_lock_guard guard(this->lock);
    if (tree.count == 0) return false;
    tree.erase_next(last ? tree.last() : tree.first());
    return true;
}

template <typename K, typename V, orin::adt::avl_keys Keys>
bool avl_map_base<K, V, Keys>::del_eq(const K& key) {
    orin::platform::exclusive_lock_guard guard(this->lock);
    return tree.erase_equal(key) != 0;
}

// The input is checked before the lock is taken, so a refused key or value never waits on writers.
template <typename K, typename V, orin::adt::avl_keys Keys>
bool avl_map_base<K, V, Keys>::ins_plain(const K& key, const V& value) {
    if (!is_storable_key(key) || !is_storable_value(value)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    return tree.insert(key, value);  // a multi tree stores every pair
}

template <typename K, typename V, orin::adt::avl_keys Keys>
bool avl_map_base<K, V, Keys>::set_max(const K& new_key) {
    return rekey_end(true, new_key);
}

template <typename K, typename V, orin::adt::avl_keys Keys>
bool avl_map_base<K, V, Keys>::set_min(const K& new_key) {
    return rekey_end(false, new_key);
}

// The node's own key is passed as the fallback, so a map that refuses new_key leaves this pair
// exactly where it was.
template <typename K, typename V, orin::adt::avl_keys Keys>
bool avl_map_base<K, V, Keys>::rekey_end(bool last, const K& new_key) {
    if (!is_storable_key(new_key)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    if (tree.count == 0) return false;
    node_type* n = last ? tree.last() : tree.first();
    return tree.rekey(n, new_key, n->key);  // a refused move stands the pair again under its own key
}

// A multimap's passes look key up from the top again, so the pairs move in
// the order the descents meet them, which follows the tree's shape. A moved
// pair holds new_key, which differs from key, so the passes end once every
// pair of key has moved exactly once.
template <typename K, typename V, orin::adt::avl_keys Keys>
bool avl_map_base<K, V, Keys>::set_eq(const K& key, const K& new_key) {
    if (!is_storable_key(new_key)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    // The first match only proves key is present. A multimap then moves every pair of key below.
    node_type* n = tree.find(key);
    if (n == nullptr) return false;
    if constexpr (unique_keys) {
        return tree.rekey(n, new_key, key);  // a refused move puts the pair under the caller's key
    } else {
        // Moving pairs while new_key still equals key would find them again forever, so their bits
        // are overwritten in place instead. For example, key -0.0 and new_key +0.0 leave the order
        // unchanged.
        if (tree_type::order_type::equal(key, new_key)) {
            const auto [first, end] = tree.equal_range(key);
            for (node_type* p = first; p != end; p = p->next()) p->key = new_key;
            return true;
        }
        // Each pass rekeys one pair away from key and searches again. The loop ends when find no
        // longer returns a pair.
        for (; n != nullptr; n = tree.find(key)) tree.rekey(n, new_key, key);
        return true;
    }
}

// Values are appended in stored order, so for a multimap they line up with get_eq's keys.
template <typename K, typename V, orin::adt::avl_keys Keys>
bool avl_map_base<K, V, Keys>::get_value(const K& key, xvector<V>& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    return tree.for_each_equal(key, [&out](const node_type* n) { out.push_back(n->value); }) != 0;
}

// The callback writes through a non-const node. Only the values change, so the tree's order and
// balance stay as they were.
template <typename K, typename V, orin::adt::avl_keys Keys>
bool avl_map_base<K, V, Keys>::set_value(const K& key, const V& value) {
    if (!is_storable_value(value)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    return tree.for_each_equal(key, [&value](node_type* n) { n->value = value; }) != 0;
}

}  // namespace orin::db::nosql::nosql_db
