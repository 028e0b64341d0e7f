// multiset_adt<K,V>: the container kind "multiset", every inserted key kept
// in ascending order, equal keys side by side in insertion order, over the
// counted tree. Its body is the equal-key form of ranked_set_base
// (containers/ranked_set_base.h), which also states where a multiset
// answers differently from a set. V takes no part in its data (its header
// records u08).
// Only multiset_adt<K, u08> is instantiated (containers/ranked_sets.cpp).
// A factory asked for another value type builds it with
// plain_insert_allowed false, which refuses the plain insert.
#pragma once

#include <cstdint>

#include "containers/ranked_set_base.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
struct multiset_adt : ranked_set_base<K, V, orin::adt::ranked_keys::multi> {
    multiset_adt() : ranked_set_base<K, V, orin::adt::ranked_keys::multi>(container_kind::multiset) {}

protected:
    ~multiset_adt() override = default;
};

#define VYR_MULTISET_EXTERN(K)                                                              \
    extern template struct ranked_set_base<K, std::uint8_t, orin::adt::ranked_keys::multi>; \
    extern template struct multiset_adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_MULTISET_EXTERN)
#undef VYR_MULTISET_EXTERN

}  // namespace orin::db::nosql::nosql_db
