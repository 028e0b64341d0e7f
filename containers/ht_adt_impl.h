// Bodies of the hashtable over an integer key, ht_adt<K,u08>. Included only
// by the translation units that instantiate the hashtable classes
// (containers/factory/hashtable_factory.cpp.in).
#pragma once

#include <type_traits>

#include "containers/element_codec.h"
#include "containers/ht_adt.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
void ht_adt<K, V, std::enable_if_t<is_integer_key<K>>>::free_contents() {
    table.release();
    ab_adt::free_contents();
}

template <typename K, typename V>
std::uint64_t ht_adt<K, V, std::enable_if_t<is_integer_key<K>>>::size() {
    orin::platform::shared_lock_guard guard(this->lock);
    return table.slot_count;
}

// Body after the header:
//   u64 slot_count
//   u64 n            occupied slots
//   n records        u64 the key's bits read as unsigned, then the key in
//                    K's width; ascending keys
template <typename K, typename V>
bool ht_adt<K, V, std::enable_if_t<is_integer_key<K>>>::save(std::string& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    this->write_header(out);
    const std::uint64_t n = table.occupied();
    put_u64(out, table.slot_count);
    put_u64(out, n);
    table.for_each_occupied([&out](std::uint64_t, const K& key) {
        put_u64(out, static_cast<std::make_unsigned_t<K>>(key));
        put_element(out, key);
    });
    return true;
}

template <typename K, typename V>
bool ht_adt<K, V, std::enable_if_t<is_integer_key<K>>>::load(orin::byte_reader& in) {
    orin::platform::exclusive_lock_guard guard(this->lock);
    std::uint64_t n = 0;
    if (!in.get_u64(n)) return false;
    constexpr std::uint64_t record_bytes = 8 + sizeof(K);
    if (n > in.remaining() / record_bytes) return false;
    std::uint64_t unused = 0;
    K key{};
    for (std::uint64_t i = 0; i < n; ++i) {
        if (!in.get_u64(unused) || !get_element(in, key)) return false;
        table.insert_key(key);  // a key out of range is skipped; a repeated key stays once
    }
    return true;
}

template <typename K, typename V>
bool ht_adt<K, V, std::enable_if_t<is_integer_key<K>>>::get_all(xvector<K>& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    table.for_each_occupied([&out](std::uint64_t, const K& key) { out.push_back(key); });
    return true;
}

template <typename K, typename V>
bool ht_adt<K, V, std::enable_if_t<is_integer_key<K>>>::get_count(std::uint64_t& out) {
    out = this->size();  // size takes the lock; none is held here
    return true;
}

template <typename K, typename V>
bool ht_adt<K, V, std::enable_if_t<is_integer_key<K>>>::get_eq(const K& key, xvector<K>& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    const K* cell = table.find(key);
    if (cell == nullptr) return false;
    out.push_back(*cell);
    return true;
}

template <typename K, typename V>
bool ht_adt<K, V, std::enable_if_t<is_integer_key<K>>>::del_all() {
    orin::platform::exclusive_lock_guard guard(this->lock);
    table.clear();
    return true;
}

template <typename K, typename V>
bool ht_adt<K, V, std::enable_if_t<is_integer_key<K>>>::del_eq(const K& key) {
    orin::platform::exclusive_lock_guard guard(this->lock);
    return table.erase(key);
}

template <typename K, typename V>
bool ht_adt<K, V, std::enable_if_t<is_integer_key<K>>>::ins_plain(const K& key, const std::uint8_t&) {
    if (!plain_insert_allowed) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    if (table.find(key) != nullptr) return false;
    return table.insert_key(key);  // false: out of range
}

template <typename K, typename V>
bool ht_adt<K, V, std::enable_if_t<is_integer_key<K>>>::set_eq(const K& key, const K& new_key) {
    orin::platform::exclusive_lock_guard guard(this->lock);
    return table.rekey(key, new_key);
}

}  // namespace orin::db::nosql::nosql_db
