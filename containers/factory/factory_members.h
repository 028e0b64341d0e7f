// The factory members of the kinds whose classes are instantiated per key
// type in generated units: map, multimap, hashmap and hashtable. Each is a
// template over the key type K that answers a new container for the
// request, or nullptr with nothing left allocated (see adt_factory_build).
// They are only declared here: they are defined in map_members.h and
// hash_members.h and explicitly instantiated, with their classes, in the
// units generated from containers/factory/pair_factory.cpp.in and
// hashtable_factory.cpp.in, so the selector compiles none of these classes.
#pragma once

#include "containers/ab_adt.h"
#include "containers/adt_factory.h"

namespace orin::db::nosql::nosql_db {

template <typename K> ab_adt* make_map(const adt_request& request);
template <typename K> ab_adt* make_multimap(const adt_request& request);
// requires (both hash kinds): K is an integer key type.
template <typename K> ab_adt* make_hashmap(const adt_request& request);
template <typename K> ab_adt* make_hashtable(const adt_request& request);

}  // namespace orin::db::nosql::nosql_db
