// The hashmap factory member over an integer key K: the class over (K, V)
// for the value type requested, with a table of request.slot_count empty
// slots; refused (nullptr, nothing left allocated) when the count exceeds
// K's key range or the table cannot be allocated. Included by the
// generated hashmap factory units only.
#pragma once

#include <new>

#include "containers/factory/factory_members.h"
#include "containers/hm_adt_impl.h"
#include "core/element_type_visit.h"

namespace orin::db::nosql::nosql_db {

template <typename K>
ab_adt* make_hashmap(const adt_request& request) {
    static_assert(is_integer_key<K>, "a hashmap over another key is the refused container");
    if (request.slot_count > max_slot_count<K>()) return nullptr;
    return orin::with_element_type(request.value, [&](auto tag) -> ab_adt* {
        auto* container = new (std::nothrow) hm_adt<K, typename decltype(tag)::type>();
        if (container == nullptr) return nullptr;
        if (!container->table.try_allocate(request.slot_count, request.slot_memory)) {
            container->destroy();
            return nullptr;
        }
        return container;
    });
}

}  // namespace orin::db::nosql::nosql_db
