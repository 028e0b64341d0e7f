// ht_adt<K,V>: the container kind "hashtable", a direct-index set of
// integer keys over containers/slot_table.h: key k lives in its own cell at
// slot k (+ 2^(bits-1) for a signed K). The slot count is fixed at
// creation; keys whose slot is beyond it are refused. It derives from
// adt<K, u08> whatever V is and records value type u08; it stores no value
// (get_value and set_value answer false). size() and get_count answer the
// slot count, not the number of keys.
// Locking: each operation takes the container's lock once for its whole
// work, shared to read, exclusive to change; destroy takes none (its caller
// holds the database lock exclusively).
// It exists over the integer key types only; a hashtable asked for over
// another key is the refused container of containers/refused_hash_adt.h.
// Only ht_adt<K, u08> is instantiated (containers/factory/hashtable_factory.cpp.in);
// a factory asked for another value type sets plain_insert_allowed false
// (the plain insert then answers false).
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
struct ht_adt;

template <typename K, typename V>
struct ht_adt<K, V, std::enable_if_t<is_integer_key<K>>> : adt<K, std::uint8_t> {
    slot_table<K, K> table;  // occupied cells hold their keys; guarded by this->lock
    // false: built for another value type than u08; ins_plain answers false.
    bool plain_insert_allowed = true;

    ht_adt() : adt<K, std::uint8_t>(container_kind::hashtable) {}

    // Frees every cell and the slot array, then the name.
    void free_contents() override;
    // The slot count.
    std::uint64_t size() override;
    // Appends the header, the u64 slot count, the u64 number n of stored
    // keys and n records (the key's bits as a u64, then the key in K's
    // width) in ascending key order. Always true.
    bool save(std::string& out) override;
    // Reads n and n records into this empty table (the slot count came
    // before the body and built it); each record's u64 field is read and
    // not used. A key out of range is skipped; a repeated key is stored
    // once. false: short data or an n larger than the bytes left can hold;
    // the keys read before stay (the caller destroys the container).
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
