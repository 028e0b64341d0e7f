// The minimum's words of heap_adt<K,V>, and the 14 classes heap_adt<K, u08>
// with the sequence layer under them.
#include "containers/heap_adt.h"

#include <utility>

#include "containers/sequence_adt_impl.h"
#include "storage/binary_heap.h"

namespace orin::db::nosql::nosql_db {

using orin::platform::exclusive_lock_guard;
using orin::platform::shared_lock_guard;

// Element 0 is the minimum by the heap order, so it is read under the shared lock without a
// search; out stays untouched when the heap is empty.
template <typename K, typename V>
bool heap_adt<K, V>::get_min(K& out) {
    shared_lock_guard guard(this->lock);
    if (this->elements.size == 0) return false;
    out = this->elements.data[0];
    return true;
}

template <typename K, typename V>
bool heap_adt<K, V>::del_min() {
    exclusive_lock_guard guard(this->lock);
    if (this->elements.size == 0) return false;
    // heap_pop takes element 0 out and restores the parent-not-larger order among the remaining
    // elements.
    orin::adt::heap_pop(this->elements);
    return true;
}

template <typename K, typename V>
bool heap_adt<K, V>::ins_plain(const K& key, const V& /*value*/) {
    // Both refusals are decided before the lock is taken, since neither reads the heap.
    if (!plain_insert_allowed || !is_storable_key(key)) return false;
    exclusive_lock_guard guard(this->lock);
    orin::adt::heap_push(this->elements, key);
    return true;
}

template <typename K, typename V>
bool heap_adt<K, V>::set_min(const K& v) {
    if (!is_storable_key(v)) return false;
    K copy(v);  // made first: the push after the pop then cannot fail
    exclusive_lock_guard guard(this->lock);
    if (this->elements.size == 0) return false;
    // v is not written over element 0. It is pushed at the end and rises to its place, so a v
    // larger than the old minimum still lands where the order puts it.
    orin::adt::heap_pop(this->elements);
    orin::adt::heap_push(this->elements, std::move(copy));
    return true;
}

#define VYR_HEAP_INSTANCES(K)                                         \
    template struct sequence_adt<K, std::uint8_t, heap_store<K>>; \
    template struct heap_adt<K, std::uint8_t>;
// Each element type gets its sequence_adt layer over heap_store and its heap_adt class, both with
// value type u08.
VYR_FOR_EACH_ELEMENT_TYPE(VYR_HEAP_INSTANCES)
#undef VYR_HEAP_INSTANCES

}  // namespace orin::db::nosql::nosql_db
