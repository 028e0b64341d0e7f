// ranked_set_base<K, V, Keys>: what the two ordered key-only kinds share,
// set_adt (unique keys) and multiset_adt (equal keys kept, a later one after
// the earlier ones): the counted tree of their keys, destroy, size, save and
// load, the read slots, the plain insert and delete-all, and the routing of
// the range and bound deletions and replacements to each kind's own
// erase_selected / replace_selected; each kind adds those two and its other
// deletions and replacements (set_adt.h, multiset_adt.h), whose answers
// differ by kind.
//
// List answers of these kinds REPLACE the caller's vector: its size becomes
// the number of keys found and they are written from index 0 in ascending
// order; an empty container leaves the vector as it was.
// Invariants whenever no operation holds the lock exclusively: the tree's
// (storage/ranked_avl_tree.h); no key is a NaN or a string longer than
// max_stored_string_bytes (containers/element_rules.h). A NaN search key or
// bound finds nothing.
// Locking: each operation takes the container's lock once for its whole
// work, shared to read, exclusive to change; destroy takes none.
// V only selects the class; the header records u08 as the value type.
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

    // Erase / replace what the get slot of the same word selects, through
    // the kind's erase_selected / replace_selected (answers: set_adt.h,
    // multiset_adt.h).
    bool del_lege(const K& low, const K& high) override;
    bool del_ltge(const K& low, const K& high) override;
    bool del_legt(const K& low, const K& high) override;
    bool del_ltgt(const K& low, const K& high) override;
    bool del_eq(const K& key) override;
    bool del_gt(const K& bound) override;
    bool del_lt(const K& bound) override;
    bool del_ge(const K& bound) override;
    bool del_le(const K& bound) override;
    bool set_lege(const K& low, const K& high, const K& new_key) override;
    bool set_ltge(const K& low, const K& high, const K& new_key) override;
    bool set_legt(const K& low, const K& high, const K& new_key) override;
    bool set_ltgt(const K& low, const K& high, const K& new_key) override;
    bool set_eq(const K& key, const K& new_key) override;
    bool set_gt(const K& bound, const K& new_key) override;
    bool set_lt(const K& bound, const K& new_key) override;
    bool set_ge(const K& bound, const K& new_key) override;
    bool set_le(const K& bound, const K& new_key) override;

protected:
    explicit ranked_set_base(container_kind kind) : adt<K, V>(kind) {}
    ~ranked_set_base() override = default;

    // Shared-lock body of the selection queries.
    bool query(select word, const K& a, const K& b, xvector<K>& out);
    // Exclusive-lock body shared by the kinds' erase_selected: erases every
    // node the selection lists and answers how many.
    std::uint64_t erase_selected_nodes(select word, const K& a, const K& b);
    // The kind's body of the del_* / set_* words above; `a` and `b` as in query.
    virtual bool erase_selected(select word, const K& a, const K& b) = 0;
    virtual bool replace_selected(select word, const K& a, const K& b, const K& new_key) = 0;
};

}  // namespace orin::db::nosql::nosql_db
