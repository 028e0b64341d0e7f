// map_adt<K,V>: the container kind "map", an ordered map with unique keys
// over the AVL tree of storage/avl_tree.h; one class per (K, V) pair.
// Invariants whenever no operation holds the lock exclusively: keys are
// unique and in ascending key order, tree.count equals the number of
// nodes, the tree is AVL balanced (tree.check_invariants() says so).
// No NaN is ever a key, and no key or value string is longer than
// max_stored_string_bytes (containers/element_rules.h): inserts, re-keyings,
// value updates and loads that would store one answer false. A NaN search
// key finds nothing.
// Locking: each operation takes the container's lock once for its whole
// work, shared to read, exclusive to change; destroy takes none (its caller
// holds the database lock exclusively). Strings handed out are copies.
// The 196 classes are instantiated in the generated map factory units
// (containers/factory/pair_factory.cpp.in), one per key type.
#pragma once

#include <cstdint>
#include <string>

#include "containers/adt.h"
#include "containers/container_kind.h"
#include "storage/avl_tree.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
struct map_adt : adt<K, V> {
    using tree_type = orin::adt::avl_tree<K, V, orin::adt::avl_keys::unique>;
    using node_type = typename tree_type::node_type;

    tree_type tree;  // the elements; guarded by this->lock

    map_adt() : adt<K, V>(container_kind::map) {}

    // Frees every node, then the name.
    void free_contents() override;
    std::uint64_t size() override;
    // Appends the header, the u64 count and the (key, value) pairs in
    // ascending key order (element_codec.h). Always true.
    bool save(std::string& out) override;
    // Reads a u64 count and that many pairs, inserting each; a repeated key
    // keeps its first value. false: short data, a count larger than the
    // bytes left can hold, a NaN key or an over-long string; the pairs read
    // before stay (the caller destroys the container).
    bool load(orin::byte_reader& in) override;

    // Appends every key in ascending order; always true.
    bool get_all(xvector<K>& out) override;
    // Writes size(); always true.
    bool get_count(std::uint64_t& out) override;
    // The largest / smallest key; false when empty (out untouched).
    bool get_max(K& out) override;
    bool get_min(K& out) override;
    // Appends the stored key equal to key (+0.0 for -0.0); false when absent.
    bool get_eq(const K& key, xvector<K>& out) override;

    // Empties the map; always true.
    bool del_all() override;
    // Erase the element with the largest / smallest key; false when empty.
    bool del_max() override;
    bool del_min() override;
    // Erases the element whose key equals key; false when absent.
    bool del_eq(const K& key) override;

    // Stores (key, value); false when the key is present (its value stays),
    // a NaN or an over-long string.
    bool ins_plain(const K& key, const V& value) override;

    // Move the largest / smallest element to new_key, keeping its value.
    // false: empty, new_key is a NaN or over-long, or another element holds
    // new_key (the element then stands again under its old key).
    bool set_max(const K& new_key) override;
    bool set_min(const K& new_key) override;
    // Moves the element of key to new_key, keeping its value. false: key
    // absent, new_key a NaN or over-long, or held by another element (the
    // element then stands again under the caller's key).
    bool set_eq(const K& key, const K& new_key) override;

    // Appends the value mapped to key; false when absent.
    bool get_value(const K& key, xvector<V>& out) override;
    // Overwrites the value mapped to key; false when absent or over-long.
    bool set_value(const K& key, const V& value) override;

protected:
    ~map_adt() override = default;

private:
    // Erases node and stores (new_key, its value); when another element
    // holds new_key, stores (old_key, its value) again and answers false.
    // requires: the exclusive lock is held; node is in the tree.
    bool rekey(node_type* node, const K& old_key, const K& new_key);
};

}  // namespace orin::db::nosql::nosql_db
