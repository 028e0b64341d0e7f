// Bodies of the hashtable, ht_adt<K,u08>, and of its hash_base. Included
// only by the translation units that instantiate the hashtable classes
// (containers/factory/hashtable_factory.cpp.in).
#pragma once

#include "containers/hash_base_impl.h"
#include "containers/ht_adt.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
bool ht_adt<K, V>::ins_plain(const K& key, const std::uint8_t&) {
    if (!plain_insert_allowed) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    if (this->table.find(key) != nullptr) return false;
    return this->table.insert_key(key);  // false: out of range
}

template <typename K, typename V>
bool ht_adt<K, V>::set_eq(const K& key, const K& new_key) {
    orin::platform::exclusive_lock_guard guard(this->lock);
    return this->table.rekey(key, new_key);
}

}  // namespace orin::db::nosql::nosql_db
