// multiset_adt<K,V>: the container kind "multiset", every inserted key kept
// in ascending order, equal keys side by side in insertion order, over the
// counted tree; the shared part (queries, save, load, insert) is
// ranked_set_base.h. V takes no part in its data (its header records u08).
// Only multiset_adt<K, u08> is instantiated (containers/multiset_adt.cpp).
// A factory asked for another value type builds it with
// plain_insert_allowed false, which refuses the plain insert.
//
// Deletions and replacements select and change under one exclusive hold of
// the lock. Which of several equal elements a step removes follows the
// tree's rules exactly (the run in ascending order, or the equal node
// nearest the root), because later rank answers depend on the shape.
#pragma once

#include <cstdint>

#include "containers/ranked_set_base.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
struct multiset_adt : ranked_set_base<K, V, orin::adt::ranked_keys::multi> {
    using base = ranked_set_base<K, V, orin::adt::ranked_keys::multi>;
    using typename base::select;

    multiset_adt() : base(container_kind::multiset) {}

    // The deletions (the range and bound words through erase_selected,
    // ranked_set_base.h) erase every element that the get slot of the same
    // word lists (max_k, min_k: the k largest / smallest elements; max,
    // min: one element).
    // false: nothing was erased (an empty multiset, k = 0, no element in
    // the selection).
    bool del_max_k(std::uint64_t k) override;
    bool del_min_k(std::uint64_t k) override;
    bool del_max() override;
    bool del_min() override;

    // The replacements (the range and bound words through replace_selected)
    // replace every element that the get slot of the same word lists by
    // new_key, one element per listed key (k = 0 lists none); true also when
    // none is listed. max and min replace one element and answer false on
    // an empty multiset. false also: new_key is a NaN or an over-long
    // string; nothing changed.
    bool set_max_k(std::uint64_t k, const K& new_key) override;
    bool set_min_k(std::uint64_t k, const K& new_key) override;
    bool set_max(const K& new_key) override;
    bool set_min(const K& new_key) override;

protected:
    ~multiset_adt() override = default;

private:
    bool erase_selected(select word, const K& a, const K& b) override;
    bool erase_top(bool largest, std::uint64_t k);
    bool erase_end(bool largest);
    bool replace_selected(select word, const K& a, const K& b, const K& new_key) override;
    bool replace_top(bool largest, std::uint64_t k, const K& new_key);
    bool replace_end(bool largest, const K& new_key);
};

#define VYR_MULTISET_EXTERN(K)                                                       \
    extern template struct ranked_set_base<K, std::uint8_t, orin::adt::ranked_keys::multi>; \
    extern template struct multiset_adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_MULTISET_EXTERN)
#undef VYR_MULTISET_EXTERN

}  // namespace orin::db::nosql::nosql_db
