// multimap_adt<K,V>: the container kind "multimap", an ordered map that
// keeps equal keys. Its tree and operations arrive with the multimap
// container; until then it holds nothing: size 0, every interface slot
// answers false, save and load the base answer (false). Its header records
// the real value type V; all 196 (K, V) pairs are instantiated.
#pragma once

#include "containers/adt.h"
#include "containers/container_kind.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
struct multimap_adt : adt<K, V> {
    multimap_adt() : adt<K, V>(kind_name_of(container_kind::multimap), desc_for<K>(), desc_for<V>()) {}

protected:
    ~multimap_adt() override = default;
};

}  // namespace orin::db::nosql::nosql_db
