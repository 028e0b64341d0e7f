// stack_adt<K,V>: the container kind "stack", last in first out over the
// vector's growable array: the bottom is array index 0, the top index
// size - 1; V takes no part (its header records u08). Only the top is read,
// replaced, pushed or popped, besides the operations on all elements. A pop
// only lowers the size; the array never shrinks.
// No string longer than max_stored_string_bytes is stored (element_rules.h).
// Locking, refusals and std::bad_alloc as for vec_adt (containers/vec_adt.h).
// The 14 classes stack_adt<K, u08> are instantiated in containers/stack_adt.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "containers/adt.h"
#include "containers/container_kind.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
struct stack_adt : adt<K, V> {
    xvector<K> elements;  // bottom first; guarded by this->lock

    stack_adt() : adt<K, V>(kind_name_of(container_kind::stack), desc_for<K>(), desc_for<std::uint8_t>()) {}

    // Frees the array, then the name.
    void free_contents() override;
    std::uint64_t size() override;
    // Appends the header, the u64 count and the elements bottom first.
    bool save(std::string& out) override;
    // Pushes the body's elements in file order (the last ends on top).
    // false: short data, an impossible count or an over-long string.
    bool load(orin::byte_reader& in) override;

    // Appends every element, bottom first; always true.
    bool get_all(xvector<K>& out) override;
    bool get_count(std::uint64_t& out) override;
    // The top; false when empty.
    bool get_last(K& out) override;
    // Empties the stack (the array stays); always true.
    bool del_all() override;
    // Pops the top; false when empty.
    bool del_last() override;
    // Pushes v; false only for an over-long string.
    bool ins_last(const K& v) override;
    // Every element = v (empty: true); false only for an over-long string.
    bool set_all(const K& v) override;
    // The top = v; false when empty or v is an over-long string.
    bool set_last(const K& v) override;

protected:
    ~stack_adt() override = default;
};

#define VYR_STACK_EXTERN(K) extern template struct stack_adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_STACK_EXTERN)
#undef VYR_STACK_EXTERN

}  // namespace orin::db::nosql::nosql_db
