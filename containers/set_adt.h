// set_adt<K,V>: the container kind "set", unique keys in ascending order
// over the counted tree. Its body is the unique-key form of
// ranked_set_base (containers/ranked_set_base.h), which also states where a
// set answers differently from a multiset. V takes no part in its data (its
// header records u08).
// Only set_adt<K, u08> is instantiated (containers/ranked_sets.cpp). A factory
// asked for another value type builds it with plain_insert_allowed false,
// which refuses the plain insert as the class over that value type does.
#pragma once

#include <cstdint>

#include "containers/ranked_set_base.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
struct set_adt : ranked_set_base<K, V, orin::adt::ranked_keys::unique> {
    set_adt() : ranked_set_base<K, V, orin::adt::ranked_keys::unique>(container_kind::set) {}

protected:
    ~set_adt() override = default;
};

#define VYR_SET_EXTERN(K)                                                                    \
    extern template struct ranked_set_base<K, std::uint8_t, orin::adt::ranked_keys::unique>; \
    extern template struct set_adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_SET_EXTERN)
#undef VYR_SET_EXTERN

}  // namespace orin::db::nosql::nosql_db
