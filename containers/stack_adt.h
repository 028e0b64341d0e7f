// stack_adt<K,V>: the container kind "stack", last in first out over the
// vector's growable array (array_store, containers/sequence_stores.h): the
// bottom is array index 0, the top index size - 1. It serves the words of
// back_sequence (containers/sequence_adt.h) and del_last; V takes no part
// (its header records u08). A pop only lowers the size; the array never
// shrinks.
// The 14 classes stack_adt<K, u08> are instantiated in containers/array_sequences.cpp.
#pragma once

#include <cstdint>

#include "containers/sequence_adt.h"
#include "containers/sequence_stores.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
struct stack_adt : back_sequence<K, V, array_store<K>> {
    stack_adt() : back_sequence<K, V, array_store<K>>(container_kind::stack) {}

    // Pops the top; false when empty.
    bool del_last() override;

protected:
    ~stack_adt() override = default;
};

#define VYR_STACK_EXTERN(K) extern template struct stack_adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_STACK_EXTERN)
#undef VYR_STACK_EXTERN

}  // namespace orin::db::nosql::nosql_db
