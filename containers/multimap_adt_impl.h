// Bodies of multimap_adt<K,V>. Included only by the translation units that
// instantiate the multimap classes (containers/factory/pair_factory.cpp.in).
#pragma once

#include "containers/element_codec.h"
#include "containers/element_rules.h"
#include "containers/multimap_adt.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
void multimap_adt<K, V>::free_contents() {
    tree.clear();
    ab_adt::free_contents();
}

template <typename K, typename V>
std::uint64_t multimap_adt<K, V>::size() {
    orin::platform::shared_lock_guard guard(this->lock);
    return tree.count;
}

template <typename K, typename V>
bool multimap_adt<K, V>::save(std::string& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    this->write_header(out);
    put_u64(out, tree.count);
    for (const node_type* n = tree.first(); n != nullptr; n = n->next()) {
        put_element(out, n->key);
        put_element(out, n->value);
    }
    return true;
}

// No count is checked against the bytes left up front: every pair is read
// element by element from bytes known to be there, so a hostile count ends
// the loop at the first missing pair, and the pairs before it stay.
template <typename K, typename V>
bool multimap_adt<K, V>::load(orin::byte_reader& in) {
    orin::platform::exclusive_lock_guard guard(this->lock);
    std::uint64_t count = 0;
    if (!in.get_u64(count)) return false;
    K key{};
    V value{};
    for (std::uint64_t i = 0; i < count; ++i) {
        if (!get_element(in, key) || !get_element(in, value)) return false;
        if (!is_storable_key(key)) return false;
        tree.insert(key, value);  // after the pairs of an equal key: file order is kept
    }
    return true;
}

template <typename K, typename V>
bool multimap_adt<K, V>::get_all(xvector<K>& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    for (const node_type* n = tree.first(); n != nullptr; n = n->next()) out.push_back(n->key);
    return true;
}

template <typename K, typename V>
bool multimap_adt<K, V>::get_count(std::uint64_t& out) {
    out = this->size();  // size takes the lock; none is held here
    return true;
}

template <typename K, typename V>
bool multimap_adt<K, V>::get_max(K& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    if (tree.count == 0) return false;
    out = tree.last()->key;
    return true;
}

template <typename K, typename V>
bool multimap_adt<K, V>::get_min(K& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    if (tree.count == 0) return false;
    out = tree.first()->key;
    return true;
}

template <typename K, typename V>
bool multimap_adt<K, V>::get_eq(const K& key, xvector<K>& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    const auto [first, end] = tree.equal_range(key);
    for (const node_type* n = first; n != end; n = n->next()) out.push_back(n->key);
    return true;
}

template <typename K, typename V>
bool multimap_adt<K, V>::del_all() {
    orin::platform::exclusive_lock_guard guard(this->lock);
    tree.clear();
    return true;
}

template <typename K, typename V>
bool multimap_adt<K, V>::del_max() {
    orin::platform::exclusive_lock_guard guard(this->lock);
    if (tree.count == 0) return false;
    tree.erase_next(tree.last());
    return true;
}

template <typename K, typename V>
bool multimap_adt<K, V>::del_min() {
    orin::platform::exclusive_lock_guard guard(this->lock);
    if (tree.count == 0) return false;
    tree.erase_next(tree.first());
    return true;
}

// An erase relinks nodes and never moves a pair to another node, so the
// successor handed back and the run's end stay valid across each erase.
template <typename K, typename V>
bool multimap_adt<K, V>::del_eq(const K& key) {
    orin::platform::exclusive_lock_guard guard(this->lock);
    auto [n, end] = tree.equal_range(key);
    if (n == end) return false;
    while (n != end) n = tree.erase_next(n);
    return true;
}

template <typename K, typename V>
bool multimap_adt<K, V>::ins_plain(const K& key, const V& value) {
    if (!is_storable_key(key) || !is_storable_value(value)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    tree.insert(key, value);  // a multi tree stores every pair
    return true;
}

template <typename K, typename V>
void multimap_adt<K, V>::move_pair(node_type* node, const K& new_key) {
    const V value = node->value;  // the node's strings die with it
    tree.erase_next(node);
    tree.insert(new_key, value);
}

template <typename K, typename V>
bool multimap_adt<K, V>::set_max(const K& new_key) {
    if (!is_storable_key(new_key)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    if (tree.count == 0) return false;
    move_pair(tree.last(), new_key);
    return true;
}

template <typename K, typename V>
bool multimap_adt<K, V>::set_min(const K& new_key) {
    if (!is_storable_key(new_key)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    if (tree.count == 0) return false;
    move_pair(tree.first(), new_key);
    return true;
}

// Each pass looks key up from the top again, so the pairs move in the order
// the descents meet them, which follows the tree's shape. A moved pair holds
// new_key, which differs from key, so the passes end once every pair of key
// has moved exactly once.
template <typename K, typename V>
bool multimap_adt<K, V>::set_eq(const K& key, const K& new_key) {
    if (!is_storable_key(new_key)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    node_type* n = tree.find(key);
    if (n == nullptr) return false;
    if (tree_type::order_type::equal(key, new_key)) {
        const auto [first, end] = tree.equal_range(key);
        for (node_type* p = first; p != end; p = p->next()) p->key = new_key;
        return true;
    }
    while (n != nullptr) {
        move_pair(n, new_key);
        n = tree.find(key);
    }
    return true;
}

template <typename K, typename V>
bool multimap_adt<K, V>::get_value(const K& key, xvector<V>& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    const auto [first, end] = tree.equal_range(key);
    if (first == end) return false;
    for (const node_type* n = first; n != end; n = n->next()) out.push_back(n->value);
    return true;
}

template <typename K, typename V>
bool multimap_adt<K, V>::set_value(const K& key, const V& value) {
    if (!is_storable_value(value)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    const auto [first, end] = tree.equal_range(key);
    if (first == end) return false;
    for (node_type* n = first; n != end; n = n->next()) n->value = value;
    return true;
}

}  // namespace orin::db::nosql::nosql_db
