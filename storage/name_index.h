// The database's two indexes of container names: name_index ordered by name
// and vkey_index ordered by vkey, both over pointers to the same
// name_record. Neither index owns the records (the database does), so
// clearing or destroying an index frees only its nodes. Keys are refused as
// equal only when name bytes, length AND vkey all agree; an equal name with
// another vkey descends right in name_index.
// Root and nodes live in the index objects; the database keeps one named
// count for both (the indexes' own count fields are not used).
// No lock: the database lock guards both (shared for lookups, exclusive for
// insertion and removal).
#pragma once

#include <cstdint>

#include "storage/avl_key_order.h"
#include "storage/avl_tree.h"

namespace orin::adt {

// One per named container, reachable from both indexes.
struct name_record {
    const char* name;       // the container's own name bytes; not owned
    std::uint64_t length;   // bytes in name
    std::uint64_t vkey;     // where the container is stored
};

inline bool same_record(const name_record* a, const name_record* b) {
    return a->length == b->length && a->vkey == b->vkey &&
           compare_signed_bytes(a->name, a->length, b->name, b->length) == 0;
}

// Left when the probe's name sorts before the node's (signed bytes).
struct name_order {
    static bool less(const name_record* a, const name_record* b) {
        return compare_signed_bytes(a->name, a->length, b->name, b->length) < 0;
    }
    static bool equal(const name_record* a, const name_record* b) { return same_record(a, b); }
};

// Left when the probe's vkey is below the node's (unsigned).
struct vkey_order {
    static bool less(const name_record* a, const name_record* b) { return a->vkey < b->vkey; }
    static bool equal(const name_record* a, const name_record* b) { return same_record(a, b); }
};

using name_index = avl_tree<name_record*, avl_none, avl_keys::unique, name_order>;
using vkey_index = avl_tree<name_record*, avl_none, avl_keys::unique, vkey_order>;

// The first node on the descent whose record's name has exactly these
// length and bytes (the vkey is not compared), or null. A proper prefix of a
// stored name does not match it. The bytes are only read.
name_index::node_type* find_name(const name_index& index, const char* name,
                                 std::uint64_t length);

// The first node on the descent whose record's vkey is `vkey`, or null.
vkey_index::node_type* find_vkey(const vkey_index& index, std::uint64_t vkey);

extern template class avl_tree<name_record*, avl_none, avl_keys::unique, name_order>;
extern template class avl_tree<name_record*, avl_none, avl_keys::unique, vkey_order>;

}  // namespace orin::adt
