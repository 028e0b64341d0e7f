// heap_adt<K,V>: the container kind "heap", a priority queue that always
// hands out its smallest element, kept as a binary min-heap in an xvector
// (storage/binary_heap.h); V takes no part (its header records u08).
// Invariant: no element is smaller than its parent (index (i - 1) / 2), so
// element 0 is the minimum. No NaN and no string longer than
// max_stored_string_bytes ever enters (element_rules.h): ins_plain,
// set_min and load answer false for one. The array never shrinks.
// Locking: each slot takes the container's lock for its whole work (set_min
// holds it across its pop and push); destroy takes none. A refused call
// changes nothing; lists are appended to; on std::bad_alloc a slot leaves
// the heap as it was.
// The 14 classes heap_adt<K, u08> are instantiated in containers/heap_adt.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "containers/adt.h"
#include "containers/container_kind.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
struct heap_adt : adt<K, V> {
    xvector<K> elements;  // heap order; guarded by this->lock
    // false: built for another value type than u08 (the factory sets it
    // before the container is shared); ins_plain then answers false, as the
    // class over that value type does.
    bool plain_insert_allowed = true;

    heap_adt() : adt<K, V>(kind_name_of(container_kind::heap), desc_for<K>(), desc_for<std::uint8_t>()) {}

    // Frees the array, then the name.
    void free_contents() override;
    std::uint64_t size() override;
    // Appends the header, the u64 count and the elements in array order.
    bool save(std::string& out) override;
    // Pushes the body's elements in file order (a saved heap comes back in
    // the same array order). false: short data, an impossible count, a NaN
    // or an over-long string.
    bool load(orin::byte_reader& in) override;

    // Appends the elements in array (heap) order, not sorted; always true.
    bool get_all(xvector<K>& out) override;
    bool get_count(std::uint64_t& out) override;
    // The minimum; false when empty.
    bool get_min(K& out) override;
    // Empties the heap (the array stays); always true.
    bool del_all() override;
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
