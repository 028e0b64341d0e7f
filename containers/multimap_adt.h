// multimap_adt<K,V>: the container kind "multimap", an ordered map that
// keeps any number of pairs per key, equal keys in the order they entered,
// over the AVL tree (multi variant); one class per (K, V) pair. Its body is
// the equal-key form of avl_map_base (containers/avl_map_base.h), which
// also states where a multimap answers differently from a map.
// The 196 classes are instantiated in the generated multimap factory units
// (containers/factory/pair_factory.cpp.in), one per key type.
#pragma once

#include "containers/avl_map_base.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
struct multimap_adt : avl_map_base<K, V, orin::adt::avl_keys::multi> {
    multimap_adt() : avl_map_base<K, V, orin::adt::avl_keys::multi>(container_kind::multimap) {}

protected:
    ~multimap_adt() override = default;
};

}  // namespace orin::db::nosql::nosql_db
