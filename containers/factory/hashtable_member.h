// The hashtable factory member over an integer key K: the class over
// (K, u08) with a table of request.slot_count empty slots, refused
// (nullptr, nothing left allocated) when the count exceeds K's key range or
// the table cannot be allocated; requested with a value type other than
// u08 it refuses the plain insert. Included by the generated hashtable
// factory units only.
#pragma once

#include <new>

#include "containers/factory/factory_members.h"
#include "containers/ht_adt_impl.h"

namespace orin::db::nosql::nosql_db {

template <typename K>
ab_adt* make_hashtable(const adt_request& request) {
    static_assert(is_integer_key<K>, "a hashtable over another key is the refused container");
    if (request.slot_count > max_slot_count<K>()) return nullptr;
    auto* container = new (std::nothrow) ht_adt<K, std::uint8_t>();
    if (container == nullptr) return nullptr;
    container->plain_insert_allowed = request.value == orin::element_type::u08;
    if (!container->table.try_allocate(request.slot_count, request.slot_memory)) {
        container->destroy();
        return nullptr;
    }
    return container;
}

}  // namespace orin::db::nosql::nosql_db
