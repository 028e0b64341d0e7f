// The sequence kinds (vector, stack, heap, deque, queue, list) as one family:
// each operation body is written once, over the kind's element store
// (containers/sequence_stores.h), in the first of these layers that serves
// it, and a kind derives from the layer that holds the words it serves:
//   sequence_adt        every sequence kind: the record, the whole content
//                       and its count (the heap adds its own words)
//   back_sequence       + the last element and the overwrite of all (the
//                       stack adds del_last)
//   two_ended_sequence  + the first element and the search (the queue adds
//                       del_first)
//   positional_sequence + 1-based positions, ranges and counts from an end
//                       (the deque adds its own removals and 0-based insert)
//   editable_sequence   + removal and insertion by position (vector, list)
// V takes no part: the header records u08 as the value type.
//
// No string longer than max_stored_string_bytes is stored (element_rules.h):
// an ins, set or load that brings one answers false. NaN elements are
// stored as given (the heap refuses them); get_idx finds no NaN (a NaN
// equals nothing). Locking: each operation takes the container's lock for
// its whole work, shared to read, exclusive to change; free_contents takes
// none. A refused call changes nothing and writes no output; lists are
// appended to. On std::bad_alloc an operation leaves the sequence as it was.
// Bodies: sequence_adt_impl.h; each kind's unit instantiates the layers it
// derives from.
#pragma once

#include <cstdint>
#include <string>

#include "containers/adt.h"
#include "containers/container_kind.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V, typename Store>
struct sequence_adt : adt<K, V>, Store {
    // Frees every element and the storage, then the name.
    void free_contents() override;
    std::uint64_t size() override;
    // Appends the header, the u64 count and the elements in the kind's
    // order (element_codec.h). Always true.
    bool save(std::string& out) override;
    // Adds the body's elements in file order through the store. false:
    // short data, an impossible count, an over-long string or an element
    // the store refuses (the elements read before stay).
    bool load(orin::byte_reader& in) override;

    // Every element in the kind's order (the heap: array order, not
    // sorted); always true.
    bool get_all(xvector<K>& out) override;
    // Writes size(); always true.
    bool get_count(std::uint64_t& out) override;
    // Empties the sequence; always true.
    bool del_all() override;

    // Empty string when the store's invariants hold, else the first fault
    // found. Takes the shared lock.
    std::string check_invariants();

protected:
    explicit sequence_adt(container_kind kind) : adt<K, V>(kind) {}
    ~sequence_adt() override = default;

    // Appends the elements of indexes [first, end). requires: the lock is held.
    void copy_out(std::uint64_t first, std::uint64_t end, xvector<K>& out);
    // Overwrites indexes [first, end) with v, all or none.
    // requires: the exclusive lock is held.
    void overwrite(std::uint64_t first, std::uint64_t end, const K& v);
};

template <typename K, typename V, typename Store>
struct back_sequence : sequence_adt<K, V, Store> {
    // The last element; false when empty.
    bool get_last(K& out) override;
    // Appends v; false only for an over-long string.
    bool ins_last(const K& v) override;
    // Every element = v (an empty sequence answers true); false only for an
    // over-long string.
    bool set_all(const K& v) override;
    // The last element = v; false when empty or v is an over-long string.
    bool set_last(const K& v) override;

protected:
    using sequence_adt<K, V, Store>::sequence_adt;
    ~back_sequence() override = default;

    // Removes the last element; false when empty (del_last of the kinds
    // that serve it).
    bool remove_last();
    // The body of set_all; an empty sequence answers empty_answer.
    bool overwrite_all(const K& v, bool empty_answer);
};

template <typename K, typename V, typename Store>
struct two_ended_sequence : back_sequence<K, V, Store> {
    // 0-based index of the first element equal to key; false when none.
    bool get_idx(const K& key, std::uint64_t& out) override;
    // The first element; false when empty.
    bool get_first(K& out) override;
    // The first element = v; false when empty or v is an over-long string.
    bool set_first(const K& v) override;

protected:
    using back_sequence<K, V, Store>::back_sequence;
    ~two_ended_sequence() override = default;

    // Removes the first element; false when empty (del_first of the kinds
    // that serve it).
    bool remove_first();
};

template <typename K, typename V, typename Store>
struct positional_sequence : two_ended_sequence<K, V, Store> {
    // false: pos == 0 or pos > size.
    bool get_nth(std::uint64_t pos, K& out) override;
    // Positions a..min(b, size). false: empty, a or b 0, b < a, a > size.
    bool get_range(std::uint64_t a, std::uint64_t b, xvector<K>& out) override;
    // The first / last min(k, size) elements in position order. false: k == 0.
    bool get_first_k(std::uint64_t k, xvector<K>& out) override;
    bool get_last_k(std::uint64_t k, xvector<K>& out) override;
    // v becomes the first element; false only for an over-long string.
    bool ins_first(const K& v) override;
    // Overwrite elements with v; false for an over-long string and:
    bool set_nth(std::uint64_t pos, const K& v) override;                   // pos == 0 or pos > size
    bool set_range(std::uint64_t a, std::uint64_t b, const K& v) override;  // the range rule
    bool set_first_k(std::uint64_t k, const K& v) override;                 // k == 0
    bool set_last_k(std::uint64_t k, const K& v) override;                  // k == 0

protected:
    using two_ended_sequence<K, V, Store>::two_ended_sequence;
    ~positional_sequence() override = default;
};

template <typename K, typename V, typename Store>
struct editable_sequence : positional_sequence<K, V, Store> {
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

protected:
    using positional_sequence<K, V, Store>::positional_sequence;
    ~editable_sequence() override = default;
};

}  // namespace orin::db::nosql::nosql_db
