// deque_adt<K,V>: the container kind "deque", a double-ended sequence over
// the block deque (block_store, containers/sequence_stores.h); V takes no
// part (its header records u08). Element i (0-based) is elements.at(i);
// index 0 is the front. Used as a queue the deque keeps bounded memory
// (block_deque recycles vacated blocks).
// It serves the words of positional_sequence (containers/sequence_adt.h)
// with these differences from the vector, and adds its own removals and
// insert below: set_all answers false on an empty deque; the removals at
// the ends always answer true (an empty deque is left alone); ins_nth takes
// a 0-based index; del_nth and del_range are not served.
// The 14 classes deque_adt<K, u08> are instantiated in containers/deque_adt.cpp.
#pragma once

#include <cstdint>

#include "containers/sequence_adt.h"
#include "containers/sequence_stores.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
struct deque_adt : positional_sequence<K, V, block_store<K>> {
    deque_adt() : positional_sequence<K, V, block_store<K>>(container_kind::deque) {}

    // Every element = v; false when empty or v is an over-long string.
    bool set_all(const K& v) override;

    // Removals; always true.
    bool del_first() override;
    bool del_last() override;
    bool del_first_k(std::uint64_t k) override;  // min(k, size) at the front
    bool del_last_k(std::uint64_t k) override;   // min(k, size) at the back

    // v becomes the element at 0-based index; index == size appends.
    // false: index > size or v is an over-long string.
    bool ins_nth(std::uint64_t index, const K& v) override;

protected:
    ~deque_adt() override = default;
};

#define VYR_DEQUE_EXTERN(K) extern template struct deque_adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_DEQUE_EXTERN)
#undef VYR_DEQUE_EXTERN

}  // namespace orin::db::nosql::nosql_db
