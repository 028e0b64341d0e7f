// The vector and stack classes over (K, u08) for the 14 element types, with
// the array-store layers they share (instantiated here once), and the
// stack's del_last.
#include "containers/sequence_adt_impl.h"
#include "containers/stack_adt.h"
#include "containers/vec_adt.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
bool stack_adt<K, V>::del_last() {
    return this->remove_last();
}

#define VYR_ARRAY_SEQUENCE_INSTANCES(K)                                   \
    template struct sequence_adt<K, std::uint8_t, array_store<K>>;        \
    template struct back_sequence<K, std::uint8_t, array_store<K>>;       \
    template struct two_ended_sequence<K, std::uint8_t, array_store<K>>;  \
    template struct positional_sequence<K, std::uint8_t, array_store<K>>; \
    template struct editable_sequence<K, std::uint8_t, array_store<K>>;   \
    template struct vec_adt<K, std::uint8_t>;                             \
    template struct stack_adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_ARRAY_SEQUENCE_INSTANCES)
#undef VYR_ARRAY_SEQUENCE_INSTANCES

}  // namespace orin::db::nosql::nosql_db
