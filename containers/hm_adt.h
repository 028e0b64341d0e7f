// hm_adt<K,V,void>: the container kind "hashmap", a direct-index map from
// integer keys to values of type V: key k's value lives in slot k + bias
// (containers/slot_table.h). Its header records the real value type V.
// Its operations arrive with the hash containers; until then a hashmap
// holds its empty table: size answers the slot count, every interface slot
// answers false, save and load the base answer (false).
// Over a non-integer K it is the refused container "hashmap_not_allowed":
// the header alone; size 0, every other slot false.
#pragma once

#include <cstdint>
#include <type_traits>

#include "containers/adt.h"
#include "containers/container_kind.h"
#include "containers/slot_table.h"

namespace orin::db::nosql::nosql_db {

// The refused form, over float, double, string, date, time and datetime.
template <typename K, typename V, typename = void>
struct hm_adt : adt<K, V> {
    hm_adt() : adt<K, V>(hashmap_refused_kind_name, desc_for<K>(), desc_for<V>()) {}

protected:
    ~hm_adt() override = default;
};

template <typename K, typename V>
struct hm_adt<K, V, std::enable_if_t<is_integer_key<K>>> : adt<K, V> {
    slot_table<V> table;  // occupied cells hold mapped values

    hm_adt() : adt<K, V>(kind_name_of(container_kind::hashmap), desc_for<K>(), desc_for<V>()) {}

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
    ~hm_adt() override = default;
};

}  // namespace orin::db::nosql::nosql_db
