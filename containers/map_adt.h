// map_adt<K,V>: the container kind "map", an ordered map with unique keys
// over the AVL tree; one class per (K, V) pair. Its body is the unique-key
// form of avl_map_base (containers/avl_map_base.h), which also states where
// a map answers differently from a multimap.
// The 196 classes are instantiated in the generated map factory units
// (containers/factory/pair_factory.cpp.in), one per key type.
#pragma once

#include "containers/avl_map_base.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
struct map_adt : avl_map_base<K, V, orin::adt::avl_keys::unique> {
    map_adt() : avl_map_base<K, V, orin::adt::avl_keys::unique>(container_kind::map) {}

protected:
    ~map_adt() override = default;
};

}  // namespace orin::db::nosql::nosql_db
