// The set and multiset kinds of the binary engine: the text engine's
// classes (containers/set_adt.h, containers/multiset_adt.h) with the two
// rules the binary engine answers by instead of theirs:
//   set_adt: a deletion by range, bound, key or count answers false when it
//     erases nothing (an empty selection, k = 0) and changes nothing then;
//   multiset_adt: a re-keying by range, bound, key or count changes the
//     multiset only when its selection holds exactly one element, which
//     then moves to the new key (after every element equal to it) and the
//     answer is true; a selection of none or of several elements (k = 0
//     selects none) changes nothing and answers false.
// Every other operation is the text engine's body, and so are the storage,
// the locking (a change selects and changes under one exclusive hold) and
// the record. The list queries' answers of the binary engine are decided by
// its adapters (binengine/op_table.h), which need no class of their own.
// One class per key type, value type u08; instantiated in
// binengine/containers/bin_ranked_sets.cpp.
#pragma once

#include <cstdint>

#include "containers/ab_adt.h"
#include "containers/multiset_adt.h"
#include "containers/set_adt.h"
#include "core/type_desc.h"

namespace orin::db::nosql {

template <typename K>
struct bin_set_adt final : nosql_db::set_adt<K, std::uint8_t> {
    using base = nosql_db::set_adt<K, std::uint8_t>;

    // Erase the k largest / smallest keys; false when none was erased.
    bool del_max_k(std::uint64_t k) override;
    bool del_min_k(std::uint64_t k) override;

private:
    ~bin_set_adt() override = default;
    bool erase_selected(typename base::select word, const K& a, const K& b) override;
};

template <typename K>
struct bin_multiset_adt final : nosql_db::multiset_adt<K, std::uint8_t> {
    using base = nosql_db::multiset_adt<K, std::uint8_t>;

    // Re-key the one element among the k largest / smallest (k = 1, or a
    // multiset of one element); false otherwise.
    bool set_max_k(std::uint64_t k, const K& new_key) override;
    bool set_min_k(std::uint64_t k, const K& new_key) override;

private:
    ~bin_multiset_adt() override = default;
    bool replace_selected(typename base::select word, const K& a, const K& b, const K& new_key) override;
    bool rekey_top(bool largest, std::uint64_t k, const K& new_key);
    // Moves the one element of `selected` to new_key; false, changing
    // nothing, when the selection does not hold exactly one key.
    // requires: the exclusive lock is held; selected was read under it.
    bool rekey_single(const orin::xvector<K>& selected, const K& new_key);
};

// A new, empty set / multiset over `key`: the binary engine's class over
// (key, u08). null when the memory cannot be had.
nosql_db::ab_adt* new_bin_set(orin::element_type key);
nosql_db::ab_adt* new_bin_multiset(orin::element_type key);

}  // namespace orin::db::nosql
