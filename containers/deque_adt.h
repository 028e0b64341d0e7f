// deque_adt<K,V>: the container kind "deque" over elements of type K; V takes
// no part in its data or behaviour (its header records u08). Its elements
// and their operations arrive with the deque storage; until then it holds
// nothing: size 0, every interface slot answers false, save and load the
// base answer (false).
// Only deque_adt<K, u08> is instantiated: the create verb and restore build
// kinds without mapped values over u08 alone.
#pragma once

#include <cstdint>

#include "containers/adt.h"
#include "containers/container_kind.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
struct deque_adt : adt<K, V> {
    deque_adt() : adt<K, V>(kind_name_of(container_kind::deque), desc_for<K>(), desc_for<std::uint8_t>()) {}

protected:
    ~deque_adt() override = default;
};

}  // namespace orin::db::nosql::nosql_db
