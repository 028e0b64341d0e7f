// avl_map_base<K, V, Keys>: the two ordered map kinds as one body over the
// AVL tree of storage/avl_tree.h: map_adt (Keys = unique: one pair per key)
// and multimap_adt (Keys = multi: any number of pairs per key). Stored
// order = the tree's in-order sequence: ascending keys; pairs with equal
// keys in the order they entered, because a new pair goes after every
// stored pair with an equal key and an erase never reorders the others.
// Where the kinds answer differently, the operation says so below.
//
// Invariants whenever no operation holds the lock exclusively: stored order
// as above (no equal keys in a map), tree.count equals the number of nodes,
// AVL balance (check_invariants() verifies them). No NaN is ever a key, and
// no key or value string is longer than max_stored_string_bytes
// (containers/element_rules.h): inserts, re-keyings, value updates and
// loads that would store one answer false. A NaN search key finds nothing.
// -0.0 and +0.0 are one key; each pair keeps the bits it was stored with.
// A re-key moves the pair's own node (avl_tree::rekey): it allocates only
// the copy of the new key, before anything changes, so it never loses a
// pair for lack of memory.
// Locking: each operation takes the container's lock once for its whole
// work, shared to read, exclusive to change; free_contents takes none (its
// caller holds the database lock exclusively). Everything handed out is a
// copy.
// Bodies: avl_map_base_impl.h. The kinds' explicit instantiations in the
// generated factory units (containers/factory/pair_factory.cpp.in)
// instantiate them: neither kind overrides a body of this base, so each
// kind's table of operations names every one.
#pragma once

#include <cstdint>
#include <string>

#include "containers/adt.h"
#include "containers/container_kind.h"
#include "storage/avl_tree.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V, orin::adt::avl_keys Keys>
struct avl_map_base : adt<K, V> {
    using tree_type = orin::adt::avl_tree<K, V, Keys>;
    using node_type = typename tree_type::node_type;
    static constexpr bool unique_keys = tree_type::unique_keys;

    tree_type tree;  // the pairs in stored order; guarded by this->lock

    // Frees every node, then the name.
    void free_contents() override;
    // The number of pairs.
    std::uint64_t size() override;
    // Appends the header, the u64 count and the (key, value) pairs in stored
    // order (element_codec.h). Always true.
    bool save(std::string& out) override;
    // Reads a u64 count and then pairs, inserting each after the pairs
    // already held (so a saved order comes back; a map keeps the first value
    // of a repeated key). false at a short read, a NaN key or an over-long
    // string; the pairs read before it stay (the caller destroys the
    // container). A map also refuses up front a count larger than the bytes
    // left can hold; a multimap reads pair by pair from bytes known to be
    // there, so a hostile count ends at the first missing pair.
    bool load(orin::byte_reader& in) override;

    // Appends every pair's key in stored order; always true.
    bool get_all(xvector<K>& out) override;
    // Writes size(); always true.
    bool get_count(std::uint64_t& out) override;
    // The key of the last / first pair; false when empty (out untouched).
    bool get_max(K& out) override;
    bool get_min(K& out) override;
    // Appends the stored key of every pair whose key equals key, in stored
    // order. A map answers false when none does; a multimap answers true
    // also then.
    bool get_eq(const K& key, xvector<K>& out) override;

    // Empties the container; always true.
    bool del_all() override;
    // Erase the last / first pair in stored order; false when empty.
    bool del_max() override;
    bool del_min() override;
    // Erases every pair whose key equals key; false when none does.
    bool del_eq(const K& key) override;

    // Stores (key, value) after every pair with an equal key. false: a NaN
    // key, an over-long string, or a map holding the key (its value stays);
    // nothing changed then.
    bool ins_plain(const K& key, const V& value) override;

    // Move the last / first pair to new_key, keeping its value; it lands
    // after every pair holding new_key. false: empty, new_key a NaN or
    // over-long (nothing changed), or a map in which another pair holds
    // new_key (the pair then stands again under its own key).
    bool set_max(const K& new_key) override;
    bool set_min(const K& new_key) override;
    // Map: moves the pair of key to new_key, keeping its value; when another
    // pair holds new_key it stands again under the caller's key (the sign of
    // a zero) and the answer is false.
    // Multimap: moves every pair of key to new_key, one pass per pair: the
    // pair of key nearest the tree's top moves, until no pair holds key.
    // When new_key equals key the pairs stay where they are and take
    // new_key's bits (the sign of a zero).
    // Both: false when no pair holds key or new_key is a NaN or over-long;
    // nothing changed then.
    bool set_eq(const K& key, const K& new_key) override;

    // Appends the value of every pair whose key equals key, in stored
    // order; false when none does (nothing appended).
    bool get_value(const K& key, xvector<V>& out) override;
    // Overwrites the value of every pair whose key equals key; false when
    // none does or value is over-long (nothing changed).
    bool set_value(const K& key, const V& value) override;

    // Empty string when every invariant holds, else the first fault found.
    // Takes the shared lock.
    std::string check_invariants() {
        orin::platform::shared_lock_guard guard(this->lock);
        return tree.check_invariants();
    }

protected:
    explicit avl_map_base(container_kind kind) : adt<K, V>(kind) {}
    ~avl_map_base() override = default;

private:
    // The bodies of get_max / get_min, del_max / del_min and set_max /
    // set_min: the last pair in stored order, or the first.
    bool read_end(bool last, K& out);
    bool erase_end(bool last);
    bool rekey_end(bool last, const K& new_key);
};

}  // namespace orin::db::nosql::nosql_db
