// hm_adt<K,V>: the container kind "hashmap", a direct-index map from
// integer keys to values of type V over containers/slot_table.h: key k's
// value lives in its own cell at slot k (+ 2^(bits-1) for a signed K). The
// slot count is fixed at creation; keys whose slot is beyond it are refused.
// size() and get_count answer the slot count, not the number of keys.
// No value string longer than max_stored_string_bytes is ever stored (ins,
// set and load refuse it), so every stored value can be answered whole.
// Locking: each operation takes the container's lock once for its whole
// work, shared to read, exclusive to change; destroy takes none (its caller
// holds the database lock exclusively). Values handed out are copies.
// It exists over the integer key types only; a hashmap asked for over
// another key is the refused container of containers/refused_hash_adt.h.
// The classes are instantiated in the generated hashmap factory units
// (containers/factory/pair_factory.cpp.in), one per key type.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "containers/adt.h"
#include "containers/container_kind.h"
#include "containers/slot_table.h"

namespace orin::db::nosql::nosql_db {

// Defined below for integer keys only.
template <typename K, typename V, typename = void>
struct hm_adt;

template <typename K, typename V>
struct hm_adt<K, V, std::enable_if_t<is_integer_key<K>>> : adt<K, V> {
    slot_table<K, V> table;  // occupied cells hold mapped values; guarded by this->lock

    hm_adt() : adt<K, V>(container_kind::hashmap) {}

    // Frees every cell and the slot array, then the name.
    void free_contents() override;
    // The slot count.
    std::uint64_t size() override;
    // Appends the header, the u64 slot count, the u64 number n of stored
    // keys and n (key, value) records in ascending key order. Always true.
    bool save(std::string& out) override;
    // Reads n and n (key, value) records into this empty table (the slot
    // count came before the body and built it). A key out of range is
    // skipped; a repeated key keeps the later value. false: short data, an
    // n larger than the bytes left can hold, or an over-long string; the
    // records read before stay (the caller destroys the container).
    bool load(orin::byte_reader& in) override;

    // Appends every stored key in ascending order; always true.
    bool get_all(xvector<K>& out) override;
    // Writes size(); always true.
    bool get_count(std::uint64_t& out) override;
    // Appends key once; false when it is out of range or absent.
    bool get_eq(const K& key, xvector<K>& out) override;

    // Empties the table in place (the slot count stays); always true.
    bool del_all() override;
    // Frees key's cell; false when out of range or absent.
    bool del_eq(const K& key) override;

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
