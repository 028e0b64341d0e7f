// heap_adt<K,V>: the container kind "heap", a priority queue that always
// hands out its smallest element, kept as a binary min-heap in an xvector
// (heap_store, containers/sequence_stores.h); V takes no part (its header
// records u08). The common sequence words come from sequence_adt
// (containers/sequence_adt.h); the heap adds the four words of its minimum.
// Invariant: no element is smaller than its parent (index (i - 1) / 2), so
// element 0 is the minimum. No NaN and no string longer than
// max_stored_string_bytes ever enters (element_rules.h): ins_plain,
// set_min and load answer false for one. The array never shrinks.
// Locking as for every sequence; set_min holds the lock across its pop and
// push.
// The 14 classes heap_adt<K, u08> are instantiated in containers/heap_adt.cpp.
#pragma once

#include <cstdint>

#include "containers/sequence_adt.h"
#include "containers/sequence_stores.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
struct heap_adt : sequence_adt<K, V, heap_store<K>> {
    // false: built for another value type than u08 (the factory sets it
    // before the container is shared); ins_plain then answers false, as the
    // class over that value type does.
    bool plain_insert_allowed = true;

    heap_adt() : sequence_adt<K, V, heap_store<K>>(container_kind::heap) {}

    // The minimum; false when empty.
    bool get_min(K& out) override;
    // Removes the minimum; false when empty.
    bool del_min() override;
    // Pushes key; the value is not used. false: a NaN, an over-long string,
    // or !plain_insert_allowed.
    bool ins_plain(const K& key, const V& value) override;
    // A pop followed by a push of v. false: empty, a NaN or over-long v.
    bool set_min(const K& v) override;

protected:
    ~heap_adt() override = default;
};

#define VYR_HEAP_EXTERN(K) extern template struct heap_adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_HEAP_EXTERN)
#undef VYR_HEAP_EXTERN

}  // namespace orin::db::nosql::nosql_db
