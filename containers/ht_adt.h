// ht_adt<K,V>: the container kind "hashtable", a direct-index set of integer
// keys: the key form of hash_base (containers/hash_base.h), which holds
// everything but the insert and the re-key below. It derives from
// adt<K, u08> whatever V is and records value type u08; it stores no value
// (get_value and set_value answer false).
// It exists over the integer key types only; a hashtable asked for over
// another key is the refused container of containers/refused_hash_adt.h.
// Only ht_adt<K, u08> is instantiated (containers/factory/hashtable_factory.cpp.in);
// a factory asked for another value type sets plain_insert_allowed false
// (the plain insert then answers false).
#pragma once

#include <cstdint>

#include "containers/hash_base.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
struct ht_adt : hash_base<K, std::uint8_t, hash_cells::keys> {
    // false: built for another value type than u08; ins_plain answers false.
    bool plain_insert_allowed = true;

    ht_adt() : hash_base<K, std::uint8_t, hash_cells::keys>(container_kind::hashtable) {}

    // Stores key (the value argument is not used); false when the key is
    // present or out of range, or plain inserts are not allowed.
    bool ins_plain(const K& key, const std::uint8_t& value) override;

    // Replaces key by new_key (one key fewer when new_key was present).
    // false: key out of range or absent, or new_key out of range; nothing
    // changes then.
    bool set_eq(const K& key, const K& new_key) override;

protected:
    ~ht_adt() override = default;
};

}  // namespace orin::db::nosql::nosql_db
