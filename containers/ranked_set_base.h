// ranked_set_base<K, V, Keys>: the two ordered key-only kinds as one body
// over the counted tree of their keys: set_adt (Keys = unique) and
// multiset_adt (Keys = multi: equal keys kept, a later one after the
// earlier ones). Where the kinds answer differently, the operation says so
// below.
//
// List answers of these kinds REPLACE the caller's vector: its size becomes
// the number of keys found and they are written from index 0 in ascending
// order; an empty container leaves the vector as it was.
// Invariants whenever no operation holds the lock exclusively: the tree's
// (storage/ranked_avl_tree.h); no key is a NaN or a string longer than
// max_stored_string_bytes (containers/element_rules.h). A NaN search key or
// bound finds nothing.
// Locking: each operation takes the container's lock once for its whole
// work, shared to read, exclusive to change; free_contents takes none.
// Deletions and replacements select and change under one exclusive hold of
// the lock, so two concurrent deletions never both act on one element.
// Which of several equal elements a multiset's step removes follows the
// tree's rules exactly (the run in ascending order, or the equal node
// nearest the root), because later rank answers depend on the shape.
// V only selects the class; the header records u08 as the value type.
// Bodies: ranked_set_base_impl.h, instantiated in ranked_sets.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "containers/adt.h"
#include "containers/container_kind.h"
#include "storage/ranked_avl_tree.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V, orin::adt::ranked_keys Keys>
struct ranked_set_base : adt<K, V> {
    using tree_type = orin::adt::ranked_avl_tree<K, Keys>;
    using node_type = typename tree_type::node_type;
    using select = orin::adt::ranked_select;

    // false: built for another value type than u08; ins_plain answers false.
    bool plain_insert_allowed = true;
    // true: the deletions and replacements below select strictly, for both
    // kinds: a deletion answers false when it erased nothing, and a
    // replacement changes only a selection of exactly one element (in a
    // multiset too; its new key is never refused there). Set at creation,
    // by the binary engine's create (containers/adt_factory.h).
    bool strict_selections = false;
    tree_type tree;  // the elements; guarded by this->lock

    // Frees every node, then the name.
    void free_contents() override;
    std::uint64_t size() override;
    // Appends the header, the u64 count and every key in ascending order
    // (element_codec.h). Always true.
    bool save(std::string& out) override;
    // Reads a u64 count and that many keys, inserting each (a set keeps one
    // of repeated keys). false: short data, a count larger than the bytes
    // left can hold, a NaN or an over-long string; the keys read before stay
    // (the caller destroys the container).
    bool load(orin::byte_reader& in) override;

    // Position of the first element equal to key met from the root (in a
    // set: the number of smaller keys). false: none; out = 2^64-1.
    bool get_rank(const K& key, std::uint64_t& out) override;
    // Every key, ascending. Always true (list answers: see above).
    bool get_all(xvector<K>& out) override;
    // Writes size(); always true.
    bool get_count(std::uint64_t& out) override;
    // Keys in [low,high], [low,high), (low,high], (low,high). Always true.
    bool get_lege(const K& low, const K& high, xvector<K>& out) override;
    bool get_ltge(const K& low, const K& high, xvector<K>& out) override;
    bool get_legt(const K& low, const K& high, xvector<K>& out) override;
    bool get_ltgt(const K& low, const K& high, xvector<K>& out) override;
    // The k largest / smallest keys, ascending; k = 0 gives every key. Always true.
    bool get_max_k(std::uint64_t k, xvector<K>& out) override;
    bool get_min_k(std::uint64_t k, xvector<K>& out) override;
    // The largest / smallest key; false when empty (out untouched).
    bool get_max(K& out) override;
    bool get_min(K& out) override;
    // The keys equal to key (a multiset: once per element). Always true.
    bool get_eq(const K& key, xvector<K>& out) override;
    // Keys beyond one bound. Always true.
    bool get_gt(const K& bound, xvector<K>& out) override;
    bool get_lt(const K& bound, xvector<K>& out) override;
    bool get_ge(const K& bound, xvector<K>& out) override;
    bool get_le(const K& bound, xvector<K>& out) override;

    // Empties the container; always true.
    bool del_all() override;
    // Stores key (value is ignored). false: a set holding an equal key, a
    // NaN, an over-long string, or a class built for another value type.
    bool ins_plain(const K& key, const V& value) override;

    // Erase the largest / smallest element (one of them in a multiset);
    // false when empty.
    bool del_max() override;
    bool del_min() override;

    // The deletions erase what the get slot of the same word lists (max_k,
    // min_k: the k largest / smallest; k = 0 erases nothing).
    // Set: true also when nothing was erased (an empty set included).
    // Multiset, and a set selecting strictly: false when nothing was erased.
    bool del_lege(const K& low, const K& high) override;
    bool del_ltge(const K& low, const K& high) override;
    bool del_legt(const K& low, const K& high) override;
    bool del_ltgt(const K& low, const K& high) override;
    bool del_eq(const K& key) override;
    bool del_gt(const K& bound) override;
    bool del_lt(const K& bound) override;
    bool del_ge(const K& bound) override;
    bool del_le(const K& bound) override;
    bool del_max_k(std::uint64_t k) override;
    bool del_min_k(std::uint64_t k) override;

    // The replacements replace by new_key what the get slot of the same
    // word selects (max_k, min_k: k = 0 selects nothing; max, min: the
    // largest / smallest). false: new_key is a NaN or an over-long string;
    // nothing changed. And:
    // Set: the one key selected is replaced; false when the selection holds
    // no key or several. true when one key was selected, also when new_key
    // is already stored (the selected key then stays).
    // Multiset: every element selected is replaced, one new_key each; true
    // also when none is; max and min replace one element and answer false
    // on an empty multiset. Selecting strictly: the one element selected is
    // replaced; false when the selection holds none or several (k = 0
    // selects none); max and min as before.
    bool set_lege(const K& low, const K& high, const K& new_key) override;
    bool set_ltge(const K& low, const K& high, const K& new_key) override;
    bool set_legt(const K& low, const K& high, const K& new_key) override;
    bool set_ltgt(const K& low, const K& high, const K& new_key) override;
    bool set_eq(const K& key, const K& new_key) override;
    bool set_gt(const K& bound, const K& new_key) override;
    bool set_lt(const K& bound, const K& new_key) override;
    bool set_ge(const K& bound, const K& new_key) override;
    bool set_le(const K& bound, const K& new_key) override;
    bool set_max_k(std::uint64_t k, const K& new_key) override;
    bool set_min_k(std::uint64_t k, const K& new_key) override;
    bool set_max(const K& new_key) override;
    bool set_min(const K& new_key) override;

    // Empty string when every invariant holds, else the first fault found.
    // Takes the shared lock.
    std::string check_invariants() {
        orin::platform::shared_lock_guard guard(this->lock);
        return tree.check_invariants();
    }

protected:
    explicit ranked_set_base(container_kind kind) : adt<K, V>(kind) {}
    ~ranked_set_base() override = default;

private:
    static constexpr bool unique_keys = Keys == orin::adt::ranked_keys::unique;

    // The bodies of the word groups above: the range and bound words
    // (`a` and `b` the bounds; eq and the one-bound words pass the key
    // twice), the k largest or smallest, and the largest or smallest.
    bool query(select word, const K& a, const K& b, xvector<K>& out);
    bool erase_selected(select word, const K& a, const K& b);
    bool erase_top(bool largest, std::uint64_t k);
    bool replace_selected(select word, const K& a, const K& b, const K& new_key);
    bool replace_top(bool largest, std::uint64_t k, const K& new_key);
    bool replace_end(bool largest, const K& new_key);
    // Set: stores new_key and erases node; when new_key is refused (already
    // stored, the node's own key included) the set stays as it was.
    // requires: the exclusive lock is held.
    void replace_node(node_type* node, const K& new_key);
    // Multiset: replaces the elements of `selected` by new_key; selecting
    // strictly, only a selection of one element (else false, nothing
    // changed). requires: the exclusive lock is held; selected was read
    // from the tree under it.
    bool replace_keys(const xvector<K>& selected, const K& new_key);
};

}  // namespace orin::db::nosql::nosql_db
