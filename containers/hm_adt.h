// hm_adt<K,V>: the container kind "hashmap", a direct-index map from integer
// keys to values of type V: the value form of hash_base
// (containers/hash_base.h), which holds everything but the insert, the
// re-key and the value words below. No value string longer than
// max_stored_string_bytes is ever stored (ins, set and load refuse it), so
// every stored value can be answered whole.
// It exists over the integer key types only; a hashmap asked for over
// another key is the refused container of containers/refused_hash_adt.h.
// The classes are instantiated in the generated hashmap factory units
// (containers/factory/pair_factory.cpp.in), one per key type.
#pragma once

#include "containers/hash_base.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
struct hm_adt : hash_base<K, V, hash_cells::values> {
    hm_adt() : hash_base<K, V, hash_cells::values>(container_kind::hashmap) {}

    // Stores (key, value); false when the key is present (its value stays),
    // out of range, or the value is an over-long string.
    bool ins_plain(const K& key, const V& value) override;

    // Moves the value of key to new_key, replacing a value new_key held.
    // false: key out of range or absent, or new_key out of range; nothing
    // changes then.
    bool set_eq(const K& key, const K& new_key) override;

    // Appends a copy of key's value; false when out of range or absent.
    bool get_value(const K& key, xvector<V>& out) override;
    // Overwrites key's value in place; false when out of range, absent, or
    // the value is an over-long string. Never creates an entry.
    bool set_value(const K& key, const V& value) override;

protected:
    ~hm_adt() override = default;
};

}  // namespace orin::db::nosql::nosql_db
