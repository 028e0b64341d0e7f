// queue_adt<K,V>: the container kind "queue", first in first out over a
// doubly linked list of nodes (core/linked_list.h): elements enter at the
// tail and leave at the head; V takes no part (its header records u08).
// The head is the oldest element. Each element has its own node, freed as
// soon as the element leaves, so memory follows the queue's length.
// No string longer than max_stored_string_bytes is stored (element_rules.h);
// NaN elements are stored as given and get_idx finds none.
// Locking: each slot takes the container's lock for its whole work, shared
// to read, exclusive to change; destroy takes none. A refused call changes
// nothing; lists are appended to; on std::bad_alloc a slot leaves the queue
// as it was.
// The 14 classes queue_adt<K, u08> are instantiated in containers/queue_adt.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "containers/adt.h"
#include "containers/container_kind.h"
#include "core/linked_list.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
struct queue_adt : adt<K, V> {
    orin::linked_list<K> elements;  // head = oldest; guarded by this->lock

    queue_adt() : adt<K, V>(kind_name_of(container_kind::queue), desc_for<K>(), desc_for<std::uint8_t>()) {}

    // Frees every node, then the name.
    void free_contents() override;
    std::uint64_t size() override;
    // Appends the header, the u64 count and the elements, head first.
    bool save(std::string& out) override;
    // Appends the body's elements at the tail in file order. false: short
    // data, an impossible count or an over-long string.
    bool load(orin::byte_reader& in) override;

    // Every element, oldest first; always true.
    bool get_all(xvector<K>& out) override;
    bool get_count(std::uint64_t& out) override;
    // 0-based index from the head of the first element equal to key;
    // false when none.
    bool get_idx(const K& key, std::uint64_t& out) override;
    // The head (next to leave) / the tail (newest); false when empty.
    bool get_first(K& out) override;
    bool get_last(K& out) override;
    // Frees every node; always true.
    bool del_all() override;
    // Takes the head off; false when empty.
    bool del_first() override;
    // v enters at the tail; false only for an over-long string.
    bool ins_last(const K& v) override;
    // Overwrite with v; false for an over-long string, and when empty for
    // set_first and set_last (set_all on an empty queue answers true).
    bool set_all(const K& v) override;
    bool set_first(const K& v) override;
    bool set_last(const K& v) override;

protected:
    ~queue_adt() override = default;
};

#define VYR_QUEUE_EXTERN(K) extern template struct queue_adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_QUEUE_EXTERN)
#undef VYR_QUEUE_EXTERN

}  // namespace orin::db::nosql::nosql_db
