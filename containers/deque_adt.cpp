// The words in which deque_adt differs from the other positional kinds, and
// the 14 classes deque_adt<K, u08> with the sequence layers under them.
#include "containers/deque_adt.h"

#include "containers/sequence_adt_impl.h"

namespace orin::db::nosql::nosql_db {

using orin::platform::exclusive_lock_guard;

// The false passed here is what makes an empty deque answer false, as the header states.
template <typename K, typename V>
bool deque_adt<K, V>::set_all(const K& v) {
    return this->overwrite_all(v, false);
}

// Answers true even on an empty deque. The header states that erase_first then leaves it
// unchanged.
template <typename K, typename V>
bool deque_adt<K, V>::del_first() {
    exclusive_lock_guard guard(this->lock);
    this->erase_first();
    return true;
}

template <typename K, typename V>
bool deque_adt<K, V>::del_last() {
    exclusive_lock_guard guard(this->lock);
    this->erase_last();
    return true;
}

template <typename K, typename V>
bool deque_adt<K, V>::del_first_k(std::uint64_t k) {
    exclusive_lock_guard guard(this->lock);
    // The count check stops the loop early; for example, k = 10 on 3 elements erases 3 and still
    // answers true.
    for (std::uint64_t i = 0; i < k && this->count() != 0; ++i) this->erase_first();
    return true;
}

template <typename K, typename V>
bool deque_adt<K, V>::del_last_k(std::uint64_t k) {
    exclusive_lock_guard guard(this->lock);
    for (std::uint64_t i = 0; i < k && this->count() != 0; ++i) this->erase_last();
    return true;
}

template <typename K, typename V>
bool deque_adt<K, V>::ins_nth(std::uint64_t index, const K& v) {
    // v is checked before the lock is taken. insert_at then refuses an index beyond size, and
    // index == size appends.
    if (!is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    return this->elements.insert_at(index, v);
}

// Instantiates every sequence layer over block_store for each element type. The deque does not
// take editable_sequence, unlike the vector.
#define VYR_DEQUE_INSTANCES(K)                                                 \
    template struct sequence_adt<K, std::uint8_t, block_store<K>>;        \
    template struct back_sequence<K, std::uint8_t, block_store<K>>;       \
    template struct two_ended_sequence<K, std::uint8_t, block_store<K>>;  \
    template struct positional_sequence<K, std::uint8_t, block_store<K>>; \
    template struct deque_adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_DEQUE_INSTANCES)
#undef VYR_DEQUE_INSTANCES

}  // namespace orin::db::nosql::nosql_db
