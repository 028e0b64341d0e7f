// queue_adt<K,V>: the container kind "queue", first in first out over a
// doubly linked list of nodes (node_store, containers/sequence_stores.h):
// elements enter at the tail and leave at the head, which is the oldest
// element. It serves the words of two_ended_sequence
// (containers/sequence_adt.h) and del_first; V takes no part (its header
// records u08). Each element has its own node, freed as soon as the element
// leaves, so memory follows the queue's length.
// The 14 classes queue_adt<K, u08> are instantiated in containers/queue_adt.cpp.
#pragma once

#include <cstdint>

#include "containers/sequence_adt.h"
#include "containers/sequence_stores.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
struct queue_adt : two_ended_sequence<K, V, node_store<K>> {
    queue_adt() : two_ended_sequence<K, V, node_store<K>>(container_kind::queue) {}

    // Takes the head off; false when empty.
    bool del_first() override;

protected:
    ~queue_adt() override = default;
};

#define VYR_QUEUE_EXTERN(K) extern template struct queue_adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_QUEUE_EXTERN)
#undef VYR_QUEUE_EXTERN

}  // namespace orin::db::nosql::nosql_db
