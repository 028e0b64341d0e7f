// The multimap factory member over K: the class over (K, V) for the value
// type requested, recording V. Included by the generated multimap factory
// units only.
#pragma once

#include <new>

#include "containers/avl_map_base_impl.h"
#include "containers/factory/factory_members.h"
#include "containers/multimap_adt.h"
#include "core/element_type_visit.h"

namespace orin::db::nosql::nosql_db {

template <typename K>
ab_adt* make_multimap(const adt_request& request) {
    return orin::with_element_type(request.value, [](auto tag) -> ab_adt* {
        return new (std::nothrow) multimap_adt<K, typename decltype(tag)::type>();
    });
}

}  // namespace orin::db::nosql::nosql_db
