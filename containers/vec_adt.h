// vec_adt<K,V>: the container kind "vector", a growable array of elements
// of type K addressed by 1-based position (array_store,
// containers/sequence_stores.h); it serves every word of editable_sequence
// (containers/sequence_adt.h) and nothing more. V takes no part (its header
// records u08). Invariants: elements.size <= elements.capacity; position p
// is array index p - 1.
// The 14 classes vec_adt<K, u08> are instantiated in containers/array_sequences.cpp.
#pragma once

#include <cstdint>

#include "containers/sequence_adt.h"
#include "containers/sequence_stores.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
struct vec_adt : editable_sequence<K, V, array_store<K>> {
    vec_adt() : editable_sequence<K, V, array_store<K>>(container_kind::vector) {}

protected:
    ~vec_adt() override = default;
};

#define VYR_VECTOR_EXTERN(K) extern template struct vec_adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_VECTOR_EXTERN)
#undef VYR_VECTOR_EXTERN

}  // namespace orin::db::nosql::nosql_db
