// The hashtable factory member over K. Over an integer key: the class over
// (K, u08) with a table of parse_slot_count(slot count text) empty slots,
// refused (nullptr, nothing left allocated) when the count exceeds K's key
// range or the table cannot be allocated; named with a value type other
// than u08 it refuses the plain insert. Over any other key: the refused
// header-only container. Included by the hashtable factory units only.
#pragma once

#include <new>

#include "containers/adt_factory.h"
#include "containers/factory/factory_members.h"
#include "containers/ht_adt_impl.h"

namespace orin::db::nosql::nosql_db {

template <typename K>
ab_adt* make_hashtable(orin::element_type value, std::string_view slot_count_text) {
    if constexpr (is_integer_key<K>) {
        const std::uint64_t count = parse_slot_count(slot_count_text);
        if (count > max_slot_count<K>()) return nullptr;
        auto* container = new (std::nothrow) ht_adt<K, std::uint8_t>();
        if (container == nullptr) return nullptr;
        container->plain_insert_allowed = value == orin::element_type::u08;
        if (!container->table.try_allocate(count)) {
            container->destroy();
            return nullptr;
        }
        return container;
    } else {
        return new (std::nothrow) ht_adt<K, std::uint8_t>();
    }
}

}  // namespace orin::db::nosql::nosql_db
