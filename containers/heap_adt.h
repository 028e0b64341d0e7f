// heap_adt<K,V>: the container kind "heap" over keys of type K; V takes no
// part in its data (its header records u08). Its elements and operations
// arrive with its storage; until then it holds nothing: size 0, every
// interface slot answers false, save and load the base answer (false).
// Only heap_adt<K, u08> is instantiated (the create verb and restore build
// kinds without mapped values over u08). A factory asked for another value
// type builds it with plain_insert_allowed false, which refuses the plain
// insert (slot 56) as the class over that value type does.
#pragma once

#include <cstdint>

#include "containers/adt.h"
#include "containers/container_kind.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
struct heap_adt : adt<K, V> {
    // false: built for another value type than u08; ins_plain answers false.
    bool plain_insert_allowed = true;

    heap_adt() : adt<K, V>(kind_name_of(container_kind::heap), desc_for<K>(), desc_for<std::uint8_t>()) {}

protected:
    ~heap_adt() override = default;
};

}  // namespace orin::db::nosql::nosql_db
