// ht_adt<K,V,void>: the container kind "hashtable", a direct-index set of
// integer keys: key k lives in slot k + bias (containers/slot_table.h). It
// derives from adt<K, u08> whatever V is, and records value type u08.
// Its operations arrive with the hash containers; until then a hashtable
// holds its empty table: size answers the slot count, every interface slot
// answers false, save and load the base answer (false).
// Over a non-integer K it is the refused container "hashtable_not_allowed":
// the header alone; size 0, every other slot false.
// Only ht_adt<K, u08> is instantiated; a factory asked for another value
// type sets plain_insert_allowed false (the plain insert then answers false).
#pragma once

#include <cstdint>
#include <type_traits>

#include "containers/adt.h"
#include "containers/container_kind.h"
#include "containers/slot_table.h"

namespace orin::db::nosql::nosql_db {

// The refused form, over float, double, string, date, time and datetime.
template <typename K, typename V, typename = void>
struct ht_adt : adt<K, std::uint8_t> {
    ht_adt() : adt<K, std::uint8_t>(hashtable_refused_kind_name, desc_for<K>(), desc_for<std::uint8_t>()) {}

protected:
    ~ht_adt() override = default;
};

template <typename K, typename V>
struct ht_adt<K, V, std::enable_if_t<is_integer_key<K>>> : adt<K, std::uint8_t> {
    slot_table<K> table;  // occupied cells hold keys
    // false: built for another value type than u08; ins_plain answers false.
    bool plain_insert_allowed = true;

    ht_adt() : adt<K, std::uint8_t>(kind_name_of(container_kind::hashtable), desc_for<K>(), desc_for<std::uint8_t>()) {}

    void destroy(std::uint32_t flags) override {
        table.release();
        ab_adt::destroy(flags);
    }

    // The slot count, not the number of stored keys.
    std::uint64_t size() override {
        orin::platform::shared_lock_guard guard(this->lock);
        return table.slot_count;
    }

protected:
    ~ht_adt() override = default;
};

}  // namespace orin::db::nosql::nosql_db
