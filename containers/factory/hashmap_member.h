// The hashmap factory member over K. Over an integer key: the class over
// (K, V) with a table of parse_slot_count(slot count text) empty slots,
// refused (nullptr, nothing left allocated) when the count exceeds K's key
// range or the table cannot be allocated. Over any other key: the refused
// header-only container. Included by the hashmap factory units only.
#pragma once

#include <new>

#include "containers/adt_factory.h"
#include "containers/factory/factory_members.h"
#include "containers/hm_adt_impl.h"
#include "core/element_type_visit.h"

namespace orin::db::nosql::nosql_db {

template <typename K>
ab_adt* make_hashmap(orin::element_type value, std::string_view slot_count_text) {
    return with_element_type(value, [&](auto tag) -> ab_adt* {
        using V = typename decltype(tag)::type;
        if constexpr (is_integer_key<K>) {
            const std::uint64_t count = parse_slot_count(slot_count_text);
            if (count > max_slot_count<K>()) return nullptr;
            auto* container = new (std::nothrow) hm_adt<K, V>();
            if (container == nullptr) return nullptr;
            if (!container->table.try_allocate(count)) {
                container->destroy();
                return nullptr;
            }
            return container;
        } else {
            return new (std::nothrow) hm_adt<K, V>();
        }
    });
}

}  // namespace orin::db::nosql::nosql_db
