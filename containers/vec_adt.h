// vec_adt<K,V>: the container kind "vector" over elements of type K; V takes
// no part in its data or behaviour (its header records u08). Its elements
// and their operations arrive with the vector storage; until then it holds
// nothing: size 0, every interface slot answers false, save and load the
// base answer (false).
// Only vec_adt<K, u08> is instantiated: the create verb and restore build
// kinds without mapped values over u08 alone.
#pragma once

#include <cstdint>

#include "containers/adt.h"
#include "containers/container_kind.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
struct vec_adt : adt<K, V> {
    vec_adt() : adt<K, V>(kind_name_of(container_kind::vector), desc_for<K>(), desc_for<std::uint8_t>()) {}

protected:
    ~vec_adt() override = default;
};

}  // namespace orin::db::nosql::nosql_db
