// The map and multimap factory members over K: the class over (K, V) for
// the value type requested, recording V. Included by the generated map and
// multimap factory units only.
#pragma once

#include <new>

#include "containers/avl_map_base_impl.h"
#include "containers/factory/factory_members.h"
#include "containers/map_adt.h"
#include "containers/multimap_adt.h"
#include "core/element_type_visit.h"

namespace orin::db::nosql::nosql_db {

// The class template Map over (K, V) for the value type requested.
template <template <typename...> class Map, typename K>
ab_adt* make_over_value_type(const adt_request& request) {
    return orin::with_element_type(request.value, [](auto tag) -> ab_adt* {
        return new (std::nothrow) Map<K, typename decltype(tag)::type>();
    });
}

template <typename K>
ab_adt* make_map(const adt_request& request) {
    return make_over_value_type<map_adt, K>(request);
}

template <typename K>
ab_adt* make_multimap(const adt_request& request) {
    return make_over_value_type<multimap_adt, K>(request);
}

}  // namespace orin::db::nosql::nosql_db
