// The hashmap and hashtable factory members over an integer key K, each
// with a table of request.slot_count empty slots charged to
// request.slot_memory; refused (nullptr, nothing left allocated) when the
// count exceeds K's key range or the table cannot be allocated.
//   hashmap: the class over (K, V) for the value type requested;
//   hashtable: the class over (K, u08); requested with a value type other
//     than u08 it refuses the plain insert.
// Included by the generated hashmap and hashtable factory units only.
#pragma once

#include <cstdint>
#include <new>

#include "containers/factory/factory_members.h"
#include "containers/hm_adt_impl.h"
#include "containers/ht_adt_impl.h"
#include "core/element_type_visit.h"

namespace orin::db::nosql::nosql_db {

// `container` (just built, or nullptr) with its table allocated; nullptr,
// the container ended, when the table cannot be had.
template <typename Hash>
ab_adt* with_slot_table(Hash* container, const adt_request& request) {
    if (container == nullptr) return nullptr;
    if (!container->table.try_allocate(request.slot_count, request.slot_memory)) {
        container->destroy();
        return nullptr;
    }
    return container;
}

template <typename K>
ab_adt* make_hashmap(const adt_request& request) {
    static_assert(is_integer_key<K>, "a hashmap over another key is the refused container");
    if (request.slot_count > max_slot_count<K>()) return nullptr;
    return orin::with_element_type(request.value, [&](auto tag) {
        return with_slot_table(new (std::nothrow) hm_adt<K, typename decltype(tag)::type>(), request);
    });
}

template <typename K>
ab_adt* make_hashtable(const adt_request& request) {
    static_assert(is_integer_key<K>, "a hashtable over another key is the refused container");
    if (request.slot_count > max_slot_count<K>()) return nullptr;
    auto* container = new (std::nothrow) ht_adt<K, std::uint8_t>();
    if (container != nullptr) container->plain_insert_allowed = request.value == orin::element_type::u08;
    return with_slot_table(container, request);
}

}  // namespace orin::db::nosql::nosql_db
