// Bodies of hash_base<K, V, Cells>. Included only by the units that
// instantiate the hash kinds (through hm_adt_impl.h and ht_adt_impl.h).
#pragma once

#include <type_traits>

#include "containers/element_codec.h"
#include "containers/hash_base.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V, hash_cells Cells>
void hash_base<K, V, Cells>::free_contents() {
    table.release();
    ab_adt::free_contents();
}

template <typename K, typename V, hash_cells Cells>
std::uint64_t hash_base<K, V, Cells>::size() {
    orin::platform::shared_lock_guard guard(this->lock);
    return table.slot_count;
}

// Body after the header:
//   u64 slot_count
//   u64 n            occupied slots
//   n records        ascending keys; hashmap: key (K's width), value
//                    (element_codec.h); hashtable: u64 the key's bits read
//                    as unsigned, then the key in K's width
template <typename K, typename V, hash_cells Cells>
bool hash_base<K, V, Cells>::save(std::string& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    this->write_header(out);
    put_u64(out, table.slot_count);
    put_u64(out, table.occupied());
    table.for_each_occupied([&out](std::uint64_t slot, const cell_type& cell) {
        if constexpr (holds_values) {
            put_element(out, key_of_slot<K>(slot));
        } else {
            put_u64(out, static_cast<std::make_unsigned_t<K>>(cell));
        }
        put_element(out, cell);
    });
    return true;
}

template <typename K, typename V, hash_cells Cells>
bool hash_base<K, V, Cells>::load(orin::byte_reader& in) {
    orin::platform::exclusive_lock_guard guard(this->lock);
    std::uint64_t n = 0;
    if (!in.get_u64(n)) return false;
    constexpr std::uint64_t min_record_bytes = holds_values ? sizeof(K) + min_element_bytes<V>() : 8 + sizeof(K);
    if (n > in.remaining() / min_record_bytes) return false;
    K key{};
    [[maybe_unused]] cell_type value{};
    [[maybe_unused]] std::uint64_t key_bits = 0;
    for (std::uint64_t i = 0; i < n; ++i) {
        // A key out of range is skipped; a repeated key keeps the later value.
        if constexpr (holds_values) {
            if (!get_element(in, key) || !get_element(in, value)) return false;
            table.set(key, value);
        } else {
            if (!in.get_u64(key_bits) || !get_element(in, key)) return false;
            table.insert_key(key);
        }
    }
    return true;
}

template <typename K, typename V, hash_cells Cells>
bool hash_base<K, V, Cells>::get_all(xvector<K>& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    table.for_each_occupied([&out](std::uint64_t slot, const cell_type&) { out.push_back(key_of_slot<K>(slot)); });
    return true;
}

template <typename K, typename V, hash_cells Cells>
bool hash_base<K, V, Cells>::get_count(std::uint64_t& out) {
    out = this->size();  // size takes the lock; none is held here
    return true;
}

template <typename K, typename V, hash_cells Cells>
bool hash_base<K, V, Cells>::get_eq(const K& key, xvector<K>& out) {
    orin::platform::shared_lock_guard guard(this->lock);
    if (table.find(key) == nullptr) return false;
    out.push_back(key);
    return true;
}

template <typename K, typename V, hash_cells Cells>
bool hash_base<K, V, Cells>::del_all() {
    orin::platform::exclusive_lock_guard guard(this->lock);
    table.clear();
    return true;
}

template <typename K, typename V, hash_cells Cells>
bool hash_base<K, V, Cells>::del_eq(const K& key) {
    orin::platform::exclusive_lock_guard guard(this->lock);
    return table.erase(key);
}

}  // namespace orin::db::nosql::nosql_db
