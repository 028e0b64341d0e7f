// vec_adt<K,V>: the container kind "vector", a growable array of elements
// of type K addressed by 1-based position; V takes no part (its header
// records u08). Invariants: elements.size <= elements.capacity; position p
// is array index p - 1; the array never shrinks, and places past the size
// keep earlier elements (strings their bytes) for reuse.
// No string longer than max_stored_string_bytes is stored (element_rules.h):
// an ins, set or load that brings one answers false. NaN elements are
// stored as given; get_idx finds no NaN (a NaN equals nothing).
// Locking: each slot takes the container's lock for its whole work, shared
// to read, exclusive to change; destroy takes none. A refused call changes
// nothing and writes no output; lists are appended to. On std::bad_alloc a
// slot leaves the vector as it was.
// The 14 classes vec_adt<K, u08> are instantiated in containers/vec_adt.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "containers/adt.h"
#include "containers/container_kind.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
struct vec_adt : adt<K, V> {
    xvector<K> elements;  // guarded by this->lock

    vec_adt() : adt<K, V>(kind_name_of(container_kind::vector), desc_for<K>(), desc_for<std::uint8_t>()) {}

    // Frees the array (strings past the size included), then the name.
    void free_contents() override;
    std::uint64_t size() override;
    // Appends the header, the u64 count and the elements from position 1.
    // Always true.
    bool save(std::string& out) override;
    // Appends the body's elements in file order. false: short data, an
    // impossible count or an over-long string (elements read before stay).
    bool load(orin::byte_reader& in) override;

    // Every element, position 1 first; always true.
    bool get_all(xvector<K>& out) override;
    bool get_count(std::uint64_t& out) override;
    // 0-based index of the first element equal to key; false when none.
    bool get_idx(const K& key, std::uint64_t& out) override;
    // false: pos == 0 or pos > size.
    bool get_nth(std::uint64_t pos, K& out) override;
    // false when empty.
    bool get_first(K& out) override;
    bool get_last(K& out) override;
    // Positions a..min(b, size). false: empty, a or b 0, b < a, a > size.
    bool get_range(std::uint64_t a, std::uint64_t b, xvector<K>& out) override;
    // The first / last min(k, size) elements in position order. false: k == 0.
    bool get_first_k(std::uint64_t k, xvector<K>& out) override;
    bool get_last_k(std::uint64_t k, xvector<K>& out) override;

    // Size 0, the array kept; always true.
    bool del_all() override;
    // Later elements move up one position. false: pos == 0 or pos > size.
    bool del_nth(std::uint64_t pos) override;
    // false when empty.
    bool del_first() override;
    bool del_last() override;
    // Removes positions a..min(b, size); the range rule of get_range.
    bool del_range(std::uint64_t a, std::uint64_t b) override;
    // Removes min(k, size) elements at the front / back. false: k == 0.
    bool del_first_k(std::uint64_t k) override;
    bool del_last_k(std::uint64_t k) override;

    // v becomes the element at pos; pos == size + 1 appends.
    // false: pos == 0, pos > size + 1, or v is an over-long string.
    bool ins_nth(std::uint64_t pos, const K& v) override;
    // false only for an over-long string.
    bool ins_first(const K& v) override;
    bool ins_last(const K& v) override;

    // Overwrite elements with v; false for an over-long string and:
    bool set_all(const K& v) override;                            // never (empty: true)
    bool set_nth(std::uint64_t pos, const K& v) override;         // pos == 0 or pos > size
    bool set_first(const K& v) override;                          // empty
    bool set_last(const K& v) override;                           // empty
    bool set_range(std::uint64_t a, std::uint64_t b, const K& v) override;  // the range rule
    bool set_first_k(std::uint64_t k, const K& v) override;       // k == 0
    bool set_last_k(std::uint64_t k, const K& v) override;        // k == 0

protected:
    ~vec_adt() override = default;

private:
    // Appends indexes [first, end) to out. requires: the lock is held.
    void copy_out(std::uint64_t first, std::uint64_t end, xvector<K>& out) const;
    // Overwrites indexes [first, end) with v. requires: the exclusive lock.
    void overwrite(std::uint64_t first, std::uint64_t end, const K& v);
};

#define VYR_VECTOR_EXTERN(K) extern template struct vec_adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_VECTOR_EXTERN)
#undef VYR_VECTOR_EXTERN

}  // namespace orin::db::nosql::nosql_db
