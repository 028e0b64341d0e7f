// Bodies of the hashmap over an integer key, hm_adt<K,V>. Included only by
// the translation units that instantiate the hashmap classes
// (containers/factory/pair_factory.cpp.in).
#pragma once

#include "containers/element_codec.h"
#include "containers/element_rules.h"
#include "containers/hm_adt.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
void hm_adt<K, V, std::enable_if_t<is_integer_key<K>>>::free_contents() {
    table.release();
    ab_adt::free_contents();
}

template <typename K, typename V>
std::uint64_t hm_adt<K, V, std::enable_if_t<is_integer_key<K>>>::size() {
    orin::platform::shared_lock_guard guard(this->lock);
    return table.slot_count;
}

// Body after the header:
//   u64 slot_count
//   u64 n            occupied slots
//   n records        key (K's width), value (element_codec.h), ascending keys
template <typename K, typename V>
bool hm_adt<K, V, std::enable_if_t<is_integer_key<K>>>::save(std::string& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    this->write_header(out);
    const std::uint64_t n = table.occupied();
    put_u64(out, table.slot_count);
    put_u64(out, n);
    table.for_each_occupied([&out](std::uint64_t slot, const V& value) {
        put_element(out, key_of_slot<K>(slot));
        put_element(out, value);
    });
    return true;
}

template <typename K, typename V>
bool hm_adt<K, V, std::enable_if_t<is_integer_key<K>>>::load(orin::byte_reader& in) {
    orin::platform::exclusive_lock_guard guard(this->lock);
    std::uint64_t n = 0;
    if (!in.get_u64(n)) return false;
    constexpr std::uint64_t min_record_bytes = sizeof(K) + min_element_bytes<V>();
    if (n > in.remaining() / min_record_bytes) return false;
    K key{};
    V value{};
    for (std::uint64_t i = 0; i < n; ++i) {
        if (!get_element(in, key) || !get_element(in, value)) return false;
        table.set(key, value);  // a key out of range is skipped; a repeated key keeps the later value
    }
    return true;
}

template <typename K, typename V>
bool hm_adt<K, V, std::enable_if_t<is_integer_key<K>>>::get_all(xvector<K>& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    table.for_each_occupied([&out](std::uint64_t slot, const V&) { out.push_back(key_of_slot<K>(slot)); });
    return true;
}

template <typename K, typename V>
bool hm_adt<K, V, std::enable_if_t<is_integer_key<K>>>::get_count(std::uint64_t& out) {
    out = this->size();  // size takes the lock; none is held here
    return true;
}

template <typename K, typename V>
bool hm_adt<K, V, std::enable_if_t<is_integer_key<K>>>::get_eq(const K& key, xvector<K>& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    if (table.find(key) == nullptr) return false;
    out.push_back(key);
    return true;
}

template <typename K, typename V>
bool hm_adt<K, V, std::enable_if_t<is_integer_key<K>>>::del_all() {
    orin::platform::exclusive_lock_guard guard(this->lock);
    table.clear();
    return true;
}

template <typename K, typename V>
bool hm_adt<K, V, std::enable_if_t<is_integer_key<K>>>::del_eq(const K& key) {
    orin::platform::exclusive_lock_guard guard(this->lock);
    return table.erase(key);
}

template <typename K, typename V>
bool hm_adt<K, V, std::enable_if_t<is_integer_key<K>>>::ins_plain(const K& key, const V& value) {
    if (!is_storable_value(value)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    if (table.find(key) != nullptr) return false;
    return table.set(key, value);  // false: out of range
}

template <typename K, typename V>
bool hm_adt<K, V, std::enable_if_t<is_integer_key<K>>>::set_eq(const K& key, const K& new_key) {
    orin::platform::exclusive_lock_guard guard(this->lock);
    return table.move_cell(key, new_key);
}

template <typename K, typename V>
bool hm_adt<K, V, std::enable_if_t<is_integer_key<K>>>::get_value(const K& key, xvector<V>& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    const V* value = table.find(key);
    if (value == nullptr) return false;
    out.push_back(*value);
    return true;
}

template <typename K, typename V>
bool hm_adt<K, V, std::enable_if_t<is_integer_key<K>>>::set_value(const K& key, const V& value) {
    if (!is_storable_value(value)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    V* cell = table.find(key);
    if (cell == nullptr) return false;
    *cell = value;  // in place: a string cell keeps its buffer when it is large enough
    return true;
}

}  // namespace orin::db::nosql::nosql_db
