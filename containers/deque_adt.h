// deque_adt<K,V>: the container kind "deque", a double-ended sequence over
// the block deque of storage/block_deque.h; V takes no part (its header
// records u08). Element i (0-based) is elements.at(i); index 0 is the front.
// nth and range count from 1; get_idx answers and ins_nth takes a 0-based
// index. Removals only move counters (slots keep their storage for reuse);
// used as a queue the deque keeps bounded memory (block_deque recycles
// vacated blocks).
// No string longer than max_stored_string_bytes is stored (element_rules.h);
// NaN elements are stored as given and get_idx finds none.
// Locking: each slot takes the container's lock for its whole work, shared
// to read, exclusive to change; destroy takes none. A refused call changes
// nothing; lists are appended to; on std::bad_alloc a slot leaves the deque
// as it was.
// The 14 classes deque_adt<K, u08> are instantiated in containers/deque_adt.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "containers/adt.h"
#include "containers/container_kind.h"
#include "storage/block_deque.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
struct deque_adt : adt<K, V> {
    orin::adt::block_deque<K> elements;  // guarded by this->lock

    deque_adt() : adt<K, V>(kind_name_of(container_kind::deque), desc_for<K>(), desc_for<std::uint8_t>()) {}

    // Frees the blocks and the map, then the name.
    void free_contents() override;
    std::uint64_t size() override;
    // Appends the header, the u64 count and the elements front to back.
    bool save(std::string& out) override;
    // Appends the body's elements at the back in file order. false: short
    // data, an impossible count or an over-long string.
    bool load(orin::byte_reader& in) override;

    // Every element, front first; always true.
    bool get_all(xvector<K>& out) override;
    bool get_count(std::uint64_t& out) override;
    // 0-based index of the first element equal to key; false when none.
    bool get_idx(const K& key, std::uint64_t& out) override;
    // false: n == 0 or n > size.
    bool get_nth(std::uint64_t n, K& out) override;
    // false when empty.
    bool get_first(K& out) override;
    bool get_last(K& out) override;
    // Positions a..min(b, size). false: empty, a or b 0, b < a, a > size.
    bool get_range(std::uint64_t a, std::uint64_t b, xvector<K>& out) override;
    // The first / last min(k, size) elements front to back. false: k == 0.
    bool get_first_k(std::uint64_t k, xvector<K>& out) override;
    bool get_last_k(std::uint64_t k, xvector<K>& out) override;

    // Removals; always true (an empty deque is left alone).
    bool del_all() override;
    bool del_first() override;
    bool del_last() override;
    bool del_first_k(std::uint64_t k) override;  // min(k, size) at the front
    bool del_last_k(std::uint64_t k) override;   // min(k, size) at the back

    // v becomes the element at 0-based index; index == size appends.
    // false: index > size or v is an over-long string.
    bool ins_nth(std::uint64_t index, const K& v) override;
    // false only for an over-long string.
    bool ins_first(const K& v) override;
    bool ins_last(const K& v) override;

    // Overwrite elements with v; false for an over-long string and:
    bool set_all(const K& v) override;                                      // empty
    bool set_nth(std::uint64_t n, const K& v) override;                     // n == 0 or n > size
    bool set_first(const K& v) override;                                    // empty
    bool set_last(const K& v) override;                                     // empty
    bool set_range(std::uint64_t a, std::uint64_t b, const K& v) override;  // the range rule
    bool set_first_k(std::uint64_t k, const K& v) override;                 // k == 0
    bool set_last_k(std::uint64_t k, const K& v) override;                  // k == 0

protected:
    ~deque_adt() override = default;

private:
    // Appends indexes [first, end) to out. requires: the lock is held.
    void copy_out(std::uint64_t first, std::uint64_t end, xvector<K>& out) const;
    // Overwrites indexes [first, end) with v. requires: the exclusive lock.
    void overwrite(std::uint64_t first, std::uint64_t end, const K& v);
};

#define VYR_DEQUE_EXTERN(K) extern template struct deque_adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_DEQUE_EXTERN)
#undef VYR_DEQUE_EXTERN

}  // namespace orin::db::nosql::nosql_db
