// multimap_adt<K,V>: the container kind "multimap", an ordered map that
// keeps any number of pairs per key, over the AVL tree of storage/avl_tree.h
// (multi variant); one class per (K, V) pair.
// Stored order = the tree's in-order sequence: ascending keys; pairs with
// equal keys in the order they entered, because a new pair goes after every
// stored pair with an equal key and an erase never reorders the others.
// Invariants whenever no operation holds the lock exclusively: stored order
// as above, tree.count equals the number of nodes, AVL balance
// (tree.check_invariants() says so).
// No NaN is ever a key and no key or value string is longer than
// max_stored_string_bytes (containers/element_rules.h): inserts, re-keyings,
// value updates and loads that would store one answer false. A NaN search
// key finds nothing. -0.0 and +0.0 are one key; each pair keeps the bits it
// was stored with.
// Locking: each operation takes the container's lock once for its whole
// work, shared to read, exclusive to change; destroy takes none (its caller
// holds the database lock exclusively). Everything handed out is a copy.
// The 196 classes are instantiated in the generated multimap factory units
// (containers/factory/pair_factory.cpp.in), one per key type.
#pragma once

#include <cstdint>
#include <string>

#include "containers/adt.h"
#include "containers/container_kind.h"
#include "storage/avl_tree.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
struct multimap_adt : adt<K, V> {
    using tree_type = orin::adt::avl_tree<K, V, orin::adt::avl_keys::multi>;
    using node_type = typename tree_type::node_type;

    tree_type tree;  // the pairs in stored order; guarded by this->lock

    multimap_adt() : adt<K, V>(container_kind::multimap) {}

    // Frees every node, then the name.
    void free_contents() override;
    // The number of pairs.
    std::uint64_t size() override;
    // Appends the header, the u64 count and the (key, value) pairs in stored
    // order (element_codec.h). Always true.
    bool save(std::string& out) override;
    // Reads a u64 count and then pairs, adding each after the pairs already
    // held (so a saved order comes back). false at the first short read, NaN
    // key or over-long string; the pairs read before it stay (the caller
    // destroys the container).
    bool load(orin::byte_reader& in) override;

    // Appends every pair's key in stored order; always true.
    bool get_all(xvector<K>& out) override;
    // Writes size(); always true.
    bool get_count(std::uint64_t& out) override;
    // The key of the last / first pair; false when empty (out untouched).
    bool get_max(K& out) override;
    bool get_min(K& out) override;
    // Appends the stored key of every pair whose key equals key, in stored
    // order. Always true, also when nothing matched (NaN matches nothing).
    bool get_eq(const K& key, xvector<K>& out) override;

    // Empties the multimap; always true.
    bool del_all() override;
    // Erase the last / first pair in stored order; false when empty.
    bool del_max() override;
    bool del_min() override;
    // Erases every pair whose key equals key; false when none does.
    bool del_eq(const K& key) override;

    // Stores (key, value) after every pair with an equal key. false only for
    // a NaN key or an over-long string; nothing changed then.
    bool ins_plain(const K& key, const V& value) override;

    // Move the last / first pair to new_key, keeping its value; it lands
    // after every pair holding new_key. false: empty, or new_key a NaN or
    // over-long string; nothing changed.
    bool set_max(const K& new_key) override;
    bool set_min(const K& new_key) override;
    // Moves every pair of key to new_key, one pass per pair: the pair of key
    // nearest the tree's top is erased and (new_key, its value) inserted,
    // until no pair holds key. When new_key equals key the pairs stay where
    // they are and take new_key's bits (the sign of a zero). false: no pair
    // holds key, or new_key is a NaN or over-long; nothing changed.
    bool set_eq(const K& key, const K& new_key) override;

    // Appends the value of every pair whose key equals key, in stored
    // order; false when none does (nothing appended).
    bool get_value(const K& key, xvector<V>& out) override;
    // Overwrites the value of every pair whose key equals key; false when
    // none does or value is over-long (nothing changed).
    bool set_value(const K& key, const V& value) override;

protected:
    ~multimap_adt() override = default;

private:
    // Erases node and inserts (new_key, its value) by the placement rule.
    // requires: the exclusive lock is held; node is in the tree.
    void move_pair(node_type* node, const K& new_key);
};

}  // namespace orin::db::nosql::nosql_db
