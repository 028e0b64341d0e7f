// The map factory member over K: the class over (K, V) for the value type
// selected, recording V. Included by the map factory units only.
#pragma once

#include <new>

#include "containers/factory/factory_members.h"
#include "containers/map_adt_impl.h"
#include "core/element_type_visit.h"

namespace orin::db::nosql::nosql_db {

template <typename K>
ab_adt* make_map(orin::element_type value) {
    return with_element_type(value, [](auto tag) -> ab_adt* {
        return new (std::nothrow) map_adt<K, typename decltype(tag)::type>();
    });
}

}  // namespace orin::db::nosql::nosql_db
