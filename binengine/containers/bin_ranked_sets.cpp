// The binary engine's set and multiset classes over (K, u08) for the 14 key
// types. The text engine's bodies they inherit are compiled in
// containers/set_adt.cpp and containers/multiset_adt.cpp.
#include "binengine/containers/bin_ranked_sets.h"

#include <new>

#include "containers/element_rules.h"
#include "core/element_type_visit.h"

namespace orin::db::nosql {

using nosql_db::is_storable_key;
using orin::platform::exclusive_lock_guard;

template <typename K>
bool bin_set_adt<K>::del_max_k(std::uint64_t k) {
    // erase_top answers a count. Only a nonzero count is true, so k = 0 or an empty set answers
    // false.
    return this->erase_top(true, k) != 0;
}

template <typename K>
bool bin_set_adt<K>::del_min_k(std::uint64_t k) {
    return this->erase_top(false, k) != 0;
}

template <typename K>
bool bin_set_adt<K>::erase_selected(typename base::select word, const K& a, const K& b) {
    // Same count-to-bool rule as del_max_k: a range or bound that selects nothing answers false.
    return this->erase_selected_nodes(word, a, b) != 0;
}

template <typename K>
bool bin_multiset_adt<K>::set_max_k(std::uint64_t k, const K& new_key) {
    return rekey_top(true, k, new_key);
}

template <typename K>
bool bin_multiset_adt<K>::set_min_k(std::uint64_t k, const K& new_key) {
    return rekey_top(false, k, new_key);
}

template <typename K>
bool bin_multiset_adt<K>::rekey_single(const orin::xvector<K>& selected, const K& new_key) {
    // Two or more selected keys are refused just like none. For example, max_k with k = 2 over {1,
    // 5} selects two keys and changes nothing.
    if (selected.size != 1) return false;
    this->tree.replace_key(selected[0], new_key);  // refuses nothing in a multi tree once new_key is storable
    return true;
}

template <typename K>
bool bin_multiset_adt<K>::replace_selected(typename base::select word, const K& a, const K& b, const K& new_key) {
    // The key is checked before the lock is taken, so an unstorable key is refused without locking
    // or selecting.
    if (!is_storable_key(new_key)) return false;
    orin::xvector<K> selected;  // released after the lock
    // The select and the re-key both run under this one exclusive hold, so no other writer can
    // change the selection between them.
    exclusive_lock_guard guard(this->lock);
    this->tree.select_keys(word, a, b, selected);
    return rekey_single(selected, new_key);
}

template <typename K>
bool bin_multiset_adt<K>::rekey_top(bool largest, std::uint64_t k, const K& new_key) {
    // As in replace_selected, the storability check comes first and needs no lock.
    if (!is_storable_key(new_key)) return false;
    orin::xvector<K> selected;
    exclusive_lock_guard guard(this->lock);
    if (largest) {
        this->tree.max_k(k, selected);  // k = 0 or an empty multiset select nothing
    } else {
        this->tree.min_k(k, selected);
    }
    return rekey_single(selected, new_key);
}

nosql_db::ab_adt* new_bin_set(orin::element_type key) {
    // with_element_type calls the lambda with a tag whose type member is the C++ key type for the
    // runtime code. Nothrow new yields null on allocation failure instead of throwing.
    return orin::with_element_type(key, [](auto tag) -> nosql_db::ab_adt* {
        return new (std::nothrow) bin_set_adt<typename decltype(tag)::type>();
    });
}

nosql_db::ab_adt* new_bin_multiset(orin::element_type key) {
    return orin::with_element_type(key, [](auto tag) -> nosql_db::ab_adt* {
        return new (std::nothrow) bin_multiset_adt<typename decltype(tag)::type>();
    });
}

// Explicitly instantiates both class templates for every type that VYR_FOR_EACH_ELEMENT_TYPE
// lists, so the bodies defined here exist for the factory functions above.
#define VYR_BIN_RANKED_SET_INSTANCE(K) \
    template struct bin_set_adt<K>;    \
    template struct bin_multiset_adt<K>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_BIN_RANKED_SET_INSTANCE)
#undef VYR_BIN_RANKED_SET_INSTANCE

}  // namespace orin::db::nosql
