// del_first of queue_adt, and the 14 classes queue_adt<K, u08> with the
// sequence layers under them.
#include "containers/queue_adt.h"

#include "containers/sequence_adt_impl.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
bool queue_adt<K, V>::del_first() {
    return this->remove_first();
}

#define VYR_QUEUE_INSTANCES(K)                                               \
    template struct sequence_adt<K, std::uint8_t, node_store<K>>;        \
    template struct back_sequence<K, std::uint8_t, node_store<K>>;       \
    template struct two_ended_sequence<K, std::uint8_t, node_store<K>>;  \
    template struct queue_adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_QUEUE_INSTANCES)
#undef VYR_QUEUE_INSTANCES

}  // namespace orin::db::nosql::nosql_db
