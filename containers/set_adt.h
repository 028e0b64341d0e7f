// set_adt<K,V>: the container kind "set", unique keys in ascending order
// over the counted tree; the shared part (queries, save, load, insert) is
// ranked_set_base.h. V takes no part in its data (its header records u08).
// Only set_adt<K, u08> is instantiated (containers/set_adt.cpp). A factory
// asked for another value type builds it with plain_insert_allowed false,
// which refuses the plain insert as the class over that value type does.
//
// Deletions and replacements select and change under one exclusive hold of
// the lock, so two concurrent deletions never both act on one key.
#pragma once

#include <cstdint>

#include "containers/ranked_set_base.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
struct set_adt : ranked_set_base<K, V, orin::adt::ranked_keys::unique> {
    using base = ranked_set_base<K, V, orin::adt::ranked_keys::unique>;
    using typename base::select;

    set_adt() : base(container_kind::set) {}

    // The deletions erase the keys that the get slot of the same word lists;
    // true also when none (an empty set included). k = 0 erases nothing.
    // The range and bound words come through erase_selected (ranked_set_base.h).
    bool del_max_k(std::uint64_t k) override;
    bool del_min_k(std::uint64_t k) override;
    // Erase the largest / smallest key; false when empty.
    bool del_max() override;
    bool del_min() override;

    // The replacements (the range and bound words through replace_selected)
    // replace the one key that the get slot of the same word selects by
    // new_key. false: the selection holds no key or several (k = 0 selects
    // none), or new_key is a NaN or an over-long string; nothing changed.
    // true when one key was selected, also when new_key is already stored
    // (the selected key then stays).
    bool set_max_k(std::uint64_t k, const K& new_key) override;
    bool set_min_k(std::uint64_t k, const K& new_key) override;
    bool set_max(const K& new_key) override;
    bool set_min(const K& new_key) override;

protected:
    ~set_adt() override = default;

private:
    bool erase_selected(select word, const K& a, const K& b) override;
    bool erase_top(bool largest, std::uint64_t k);
    bool replace_selected(select word, const K& a, const K& b, const K& new_key) override;
    bool replace_top(bool largest, std::uint64_t k, const K& new_key);
    // Erases node and stores new_key; stores the old key again when
    // new_key is refused. requires: the exclusive lock is held.
    void replace_node(typename base::node_type* node, const K& new_key);
};

#define VYR_SET_EXTERN(K)                                                             \
    extern template struct ranked_set_base<K, std::uint8_t, orin::adt::ranked_keys::unique>; \
    extern template struct set_adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_SET_EXTERN)
#undef VYR_SET_EXTERN

}  // namespace orin::db::nosql::nosql_db
