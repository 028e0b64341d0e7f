// Bodies of ranked_set_base, the set's and the multiset's. Included only by
// the unit that instantiates the set and multiset classes (ranked_sets.cpp).
#pragma once

#include "containers/element_codec.h"
#include "containers/element_rules.h"
#include "containers/ranked_set_base.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V, orin::adt::ranked_keys Keys>
void ranked_set_base<K, V, Keys>::free_contents() {
    // The tree is emptied before the base class frees its own part; unlike del_all, no lock is
    // taken, so nothing else may use the container while this runs.
    tree.clear();
    ab_adt::free_contents();
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
std::uint64_t ranked_set_base<K, V, Keys>::size() {
    // The shared hold lets concurrent readers count together; a writer holding the lock
    // exclusively makes this wait, so the count never reflects a half-done change.
    orin::platform::shared_lock_guard guard(this->lock);
    return tree.size();
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::save(std::string& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    // Layout: header, then the u64 count, then the keys. load reads the count first, so the count
    // must come before the keys.
    this->write_header(out);
    put_u64(out, tree.size());
    // The walk from first() through next() writes keys in ascending order, equal keys in tree
    // order. Reloading inserts them in that order, and a multiset keeps each later equal key after
    // the earlier ones.
    for (const node_type* n = tree.first(); n != nullptr; n = n->next()) put_element(out, n->key);
    return true;
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::load(orin::byte_reader& in) {
    // The exclusive hold covers the whole load, so no reader sees a partly loaded container.
    orin::platform::exclusive_lock_guard guard(this->lock);
    std::uint64_t count = 0;
    if (!in.get_u64(count)) return false;
    // Each element takes at least min_element_bytes<K>() bytes, so a larger count cannot be
    // satisfied. Example: 16 bytes left with a minimum of 8 allows at most 2 elements; a count of
    // 3 is refused before any insert or loop.
    if (count > in.remaining() / min_element_bytes<K>()) return false;
    // One key object is reused for every element read.
    K key{};
    for (std::uint64_t i = 0; i < count; ++i) {
        // Short data, a NaN or an over-long string stops the load at that element. Keys inserted
        // before it remain, and the caller destroys the container.
        if (!get_element(in, key) || !is_storable_key(key)) return false;
        // The insert's result is ignored, so a repeated key in a set's data is dropped without
        // failing the load.
        tree.insert(key);  // a set keeps one of repeated keys
    }
    return true;
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::get_rank(const K& key, std::uint64_t& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    // The tree answers a signed rank, with -1 when the key is absent or a NaN.
    const std::int64_t rank = tree.rank(key);
    out = static_cast<std::uint64_t>(rank);  // -1 arrives as 2^64-1
    // Example: an absent key gives rank -1, so out becomes 18446744073709551615 and the answer is
    // false.
    return rank >= 0;
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::get_all(xvector<K>& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    // Asking min_k for exactly size() keys lists every key in ascending order.
    tree.min_k(tree.size(), out);  // an empty tree leaves out as it was
    return true;
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::get_count(std::uint64_t& out) {
    out = this->size();  // size takes the lock; none is held here
    return true;
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::query(select word, const K& a, const K& b, xvector<K>& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    // select_keys replaces out, following the list-answer rule in the header.
    tree.select_keys(word, a, b, out);
    return true;
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::get_lege(const K& low, const K& high, xvector<K>& out) {
    return query(select::lege, low, high, out);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::get_ltge(const K& low, const K& high, xvector<K>& out) {
    return query(select::ltge, low, high, out);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::get_legt(const K& low, const K& high, xvector<K>& out) {
    return query(select::legt, low, high, out);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::get_ltgt(const K& low, const K& high, xvector<K>& out) {
    return query(select::ltgt, low, high, out);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::get_max_k(std::uint64_t k, xvector<K>& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    // Example: k = 0 on a tree of 4 keys asks max_k for 4, so every key is listed in ascending
    // order.
    tree.max_k(k == 0 ? tree.size() : k, out);  // k = 0 lists every key
    return true;
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::get_min_k(std::uint64_t k, xvector<K>& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    tree.min_k(k == 0 ? tree.size() : k, out);
    return true;
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::get_max(K& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    // The emptiness check comes first because last() has no node to give on an empty tree.
    if (tree.is_empty()) return false;
    out = tree.last()->key;
    return true;
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::get_min(K& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    if (tree.is_empty()) return false;
    // first() is the smallest key; in a multiset it is the earliest of the equal smallest keys.
    out = tree.first()->key;
    return true;
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::get_eq(const K& key, xvector<K>& out) {
    return query(select::eq, key, key, out);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::get_gt(const K& bound, xvector<K>& out) {
    return query(select::gt, bound, bound, out);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::get_lt(const K& bound, xvector<K>& out) {
    return query(select::lt, bound, bound, out);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::get_ge(const K& bound, xvector<K>& out) {
    return query(select::ge, bound, bound, out);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::get_le(const K& bound, xvector<K>& out) {
    return query(select::le, bound, bound, out);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::del_all() {
    orin::platform::exclusive_lock_guard guard(this->lock);
    tree.clear();
    return true;
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::ins_plain(const K& key, const V& /*value*/) {
    // Both refusals are decided before the lock is taken, so a refused key costs no lock and
    // changes nothing.
    if (!plain_insert_allowed || !is_storable_key(key)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    // In a set, insert refuses a key equal to one already stored. In a multiset, the new key is
    // placed after the equal keys already there.
    return tree.insert(key);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::del_max() {
    orin::platform::exclusive_lock_guard guard(this->lock);
    return tree.erase_node(tree.last());  // false only when empty
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::del_min() {
    orin::platform::exclusive_lock_guard guard(this->lock);
    // erase_node is given first() directly; the result follows the same empty-tree rule as
    // del_max.
    return tree.erase_node(tree.first());
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::erase_selected(select word, const K& a, const K& b) {
    xvector<node_type*> nodes;  // released after the lock
    orin::platform::exclusive_lock_guard guard(this->lock);
    // Selection and erasure happen under one exclusive hold. Two concurrent deletions therefore
    // cannot select the same node, and no node is freed while another call still lists it.
    tree.select_nodes(word, a, b, nodes);
    for (auto* n : nodes) tree.erase_node(n);  // erasure never moves the nodes still listed
    // A set selecting loosely answers true also when nothing was erased.
    return (unique_keys && !strict_selections) || nodes.size != 0;
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::erase_top(bool largest, std::uint64_t k) {
    if constexpr (unique_keys) {
        // k = 0 answers without taking the lock: true when selecting loosely, false when selecting
        // strictly.
        if (k == 0) return !strict_selections;
        xvector<node_type*> nodes;
        orin::platform::exclusive_lock_guard guard(this->lock);
        // top_nodes lists the k largest or smallest nodes, at most all of them.
        tree.top_nodes(largest, k, nodes);
        // Ascending key order: the largest come listed from the top down.
        for (std::uint64_t i = 0; i < nodes.size; ++i) tree.erase_node(nodes[largest ? nodes.size - 1 - i : i]);
        return !strict_selections || nodes.size != 0;
    } else {
        xvector<K> keys;  // copies: each is looked up again from the root
        orin::platform::exclusive_lock_guard guard(this->lock);
        // When max_k or min_k answers false, nothing is erased and the deletion answers false.
        if (!(largest ? tree.max_k(k, keys) : tree.min_k(k, keys))) return false;
        for (const K& key : keys) {
            // Found every time: each key was read from this tree under this hold.
            if (auto* n = tree.find(key)) tree.erase_node(n);
        }
        return true;
    }
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
void ranked_set_base<K, V, Keys>::replace_node(node_type* node, const K& new_key) {
    // new_key goes in first: a refusal (new_key stored, the node's own key
    // included) or an allocation failure leaves the set as it was.
    if (tree.insert(new_key)) tree.erase_node(node);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::replace_selected(select word, const K& a, const K& b, const K& new_key) {
    // An unstorable new_key is refused before the lock or any selection, so the container is never
    // touched.
    if (!is_storable_key(new_key)) return false;
    if constexpr (unique_keys) {
        xvector<node_type*> nodes;
        orin::platform::exclusive_lock_guard guard(this->lock);
        tree.select_nodes(word, a, b, nodes);
        // Example: lege over [2, 5] in the set {1, 3, 4} selects 3 and 4, so the answer is false
        // and nothing is changed.
        if (nodes.size != 1) return false;
        replace_node(nodes[0], new_key);
        // The answer is true even when replace_node refused new_key because it was already stored;
        // the selected key then stays.
        return true;
    } else {
        xvector<K> keys;  // complete before the first change: new elements are never selected
        orin::platform::exclusive_lock_guard guard(this->lock);
        // Keys are copied rather than node pointers held, because the tree's replace_keys works
        // from keys under this same exclusive hold.
        tree.select_keys(word, a, b, keys);
        // Strictness is decided inside replace_keys, after the selection is complete.
        return replace_keys(keys, new_key);
    }
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::replace_top(bool largest, std::uint64_t k, const K& new_key) {
    if (!is_storable_key(new_key)) return false;
    if constexpr (unique_keys) {
        // A set answers false for k = 0 whether or not it selects strictly, unlike erase_top.
        if (k == 0) return false;
        orin::platform::exclusive_lock_guard guard(this->lock);
        const std::uint64_t size = tree.size();
        // min(k, size) must be exactly 1. Examples: k = 3 on a one-key set gives 1 and replaces; k
        // = 2 on five keys gives 2 and fails; an empty set gives 0 and fails.
        if ((k < size ? k : size) != 1) return false;
        replace_node(largest ? tree.last() : tree.first(), new_key);
        return true;
    } else {
        // For k = 0 a multiset selecting loosely answers true and changes nothing, without taking
        // the lock.
        if (k == 0) return !strict_selections;
        xvector<K> keys;
        orin::platform::exclusive_lock_guard guard(this->lock);
        if (largest) {
            // The result of max_k is not used here; an empty selection reaches replace_keys, which
            // answers by strictness.
            tree.max_k(k, keys);
        } else {
            tree.min_k(k, keys);
        }
        return replace_keys(keys, new_key);
    }
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::replace_keys(const xvector<K>& selected, const K& new_key) {
    if constexpr (unique_keys) {
        return false;  // never called: a set replaces through replace_node
    } else {
        // Selecting strictly, a selection of zero or several elements answers false before the
        // tree is touched.
        if (strict_selections && selected.size != 1) return false;
        // Each selected element is replaced with one copy of new_key, so the multiset keeps its
        // size.
        tree.replace_keys(selected, new_key);
        return true;
    }
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::replace_end(bool largest, const K& new_key) {
    if constexpr (unique_keys) {
        // With k = 1, min(k, size) is 1 exactly when the set is not empty. An empty set therefore
        // answers false, and replace_top checks new_key.
        return replace_top(largest, 1, new_key);
    } else {
        if (!is_storable_key(new_key)) return false;
        orin::platform::exclusive_lock_guard guard(this->lock);
        // On an empty multiset the answer is false, even when selecting loosely.
        if (tree.is_empty()) return false;
        // The key is copied out of the node so that replace_key is not given a reference into the
        // tree it changes.
        const K key = (largest ? tree.last() : tree.first())->key;
        // Example: with the largest key 9 stored twice, the 9 replaced is the one nearest the
        // root, not necessarily last().
        tree.replace_key(key, new_key);  // the equal element nearest the root
        return true;
    }
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::del_lege(const K& low, const K& high) {
    return erase_selected(select::lege, low, high);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::del_ltge(const K& low, const K& high) {
    return erase_selected(select::ltge, low, high);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::del_legt(const K& low, const K& high) {
    return erase_selected(select::legt, low, high);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::del_ltgt(const K& low, const K& high) {
    return erase_selected(select::ltgt, low, high);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::del_eq(const K& key) {
    // eq passes key as both bounds; in a set it erases at most one element.
    return erase_selected(select::eq, key, key);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::del_gt(const K& bound) {
    // gt erases every key strictly above bound; the answer follows erase_selected's rule for the
    // kind.
    return erase_selected(select::gt, bound, bound);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::del_lt(const K& bound) {
    return erase_selected(select::lt, bound, bound);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::del_ge(const K& bound) {
    return erase_selected(select::ge, bound, bound);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::del_le(const K& bound) {
    return erase_selected(select::le, bound, bound);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::set_lege(const K& low, const K& high, const K& new_key) {
    return replace_selected(select::lege, low, high, new_key);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::set_ltge(const K& low, const K& high, const K& new_key) {
    return replace_selected(select::ltge, low, high, new_key);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::set_legt(const K& low, const K& high, const K& new_key) {
    return replace_selected(select::legt, low, high, new_key);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::set_ltgt(const K& low, const K& high, const K& new_key) {
    return replace_selected(select::ltgt, low, high, new_key);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::set_eq(const K& key, const K& new_key) {
    // In a set this changes a key only when key is stored, because only then is exactly one
    // element selected.
    return replace_selected(select::eq, key, key, new_key);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::set_gt(const K& bound, const K& new_key) {
    return replace_selected(select::gt, bound, bound, new_key);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::set_lt(const K& bound, const K& new_key) {
    return replace_selected(select::lt, bound, bound, new_key);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::set_ge(const K& bound, const K& new_key) {
    return replace_selected(select::ge, bound, bound, new_key);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::set_le(const K& bound, const K& new_key) {
    return replace_selected(select::le, bound, bound, new_key);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::del_max_k(std::uint64_t k) {
    // Erasure goes through erase_top, whose k = 0 answer depends on the kind and on strictness.
    return erase_top(true, k);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::del_min_k(std::uint64_t k) {
    return erase_top(false, k);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::set_max_k(std::uint64_t k, const K& new_key) {
    // replace_top selects up to the k largest; a set needs that selection to hold exactly one key.
    return replace_top(true, k, new_key);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::set_min_k(std::uint64_t k, const K& new_key) {
    return replace_top(false, k, new_key);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::set_max(const K& new_key) {
    // replace_end changes one element: in a set through replace_top with k = 1, in a multiset the
    // largest key nearest the root.
    return replace_end(true, new_key);
}

template <typename K, typename V, orin::adt::ranked_keys Keys>
bool ranked_set_base<K, V, Keys>::set_min(const K& new_key) {
    return replace_end(false, new_key);
}

}  // namespace orin::db::nosql::nosql_db
