// Bodies of the hashmap, hm_adt<K,V>, and of its hash_base. Included only by
// the translation units that instantiate the hashmap classes
// (containers/factory/pair_factory.cpp.in).
#pragma once

#include "containers/element_rules.h"
#include "containers/hash_base_impl.h"
#include "containers/hm_adt.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
bool hm_adt<K, V>::ins_plain(const K& key, const V& value) {
    if (!is_storable_value(value)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    if (this->table.find(key) != nullptr) return false;
    return this->table.set(key, value);  // false: out of range
}

template <typename K, typename V>
bool hm_adt<K, V>::set_eq(const K& key, const K& new_key) {
    orin::platform::exclusive_lock_guard guard(this->lock);
    return this->table.move_cell(key, new_key);
}

template <typename K, typename V>
bool hm_adt<K, V>::get_value(const K& key, xvector<V>& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    const V* value = this->table.find(key);
    if (value == nullptr) return false;
    out.push_back(*value);
    return true;
}

template <typename K, typename V>
bool hm_adt<K, V>::set_value(const K& key, const V& value) {
    if (!is_storable_value(value)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    V* cell = this->table.find(key);
    if (cell == nullptr) return false;
    *cell = value;  // in place: a string cell keeps its buffer when it is large enough
    return true;
}

}  // namespace orin::db::nosql::nosql_db
