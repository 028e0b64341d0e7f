// Deletions and replacements of multiset_adt, and the 14 classes over (K, u08).
#include "containers/multiset_adt.h"

#include "containers/ranked_set_base_impl.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
bool multiset_adt<K, V>::erase_selected(select word, const K& a, const K& b) {
    return this->erase_selected_nodes(word, a, b) != 0;
}

template <typename K, typename V>
bool multiset_adt<K, V>::erase_top(bool largest, std::uint64_t k) {
    xvector<K> keys;  // copies: each is looked up again from the root
    orin::platform::exclusive_lock_guard guard(this->lock);
    if (!(largest ? this->tree.max_k(k, keys) : this->tree.min_k(k, keys))) return false;
    for (const K& key : keys) {
        // Found every time: each key was read from this tree under this hold.
        if (auto* n = this->tree.find(key)) this->tree.erase_node(n);
    }
    return true;
}

template <typename K, typename V>
bool multiset_adt<K, V>::erase_end(bool largest) {
    orin::platform::exclusive_lock_guard guard(this->lock);
    return this->tree.erase_node(largest ? this->tree.last() : this->tree.first());
}

template <typename K, typename V>
bool multiset_adt<K, V>::replace_selected(select word, const K& a, const K& b, const K& new_key) {
    if (!is_storable_key(new_key)) return false;
    xvector<K> keys;  // complete before the first change: new elements are never selected
    orin::platform::exclusive_lock_guard guard(this->lock);
    this->tree.select_keys(word, a, b, keys);
    this->tree.replace_keys(keys, new_key);
    return true;
}

template <typename K, typename V>
bool multiset_adt<K, V>::replace_top(bool largest, std::uint64_t k, const K& new_key) {
    if (!is_storable_key(new_key)) return false;
    if (k == 0) return true;
    xvector<K> keys;
    orin::platform::exclusive_lock_guard guard(this->lock);
    if (largest) {
        this->tree.max_k(k, keys);
    } else {
        this->tree.min_k(k, keys);
    }
    this->tree.replace_keys(keys, new_key);
    return true;
}

template <typename K, typename V>
bool multiset_adt<K, V>::replace_end(bool largest, const K& new_key) {
    if (!is_storable_key(new_key)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    if (this->tree.is_empty()) return false;
    const K key = (largest ? this->tree.last() : this->tree.first())->key;
    this->tree.replace_key(key, new_key);  // the equal element nearest the root
    return true;
}

template <typename K, typename V>
bool multiset_adt<K, V>::del_max_k(std::uint64_t k) { return erase_top(true, k); }
template <typename K, typename V>
bool multiset_adt<K, V>::del_min_k(std::uint64_t k) { return erase_top(false, k); }
template <typename K, typename V>
bool multiset_adt<K, V>::del_max() { return erase_end(true); }
template <typename K, typename V>
bool multiset_adt<K, V>::del_min() { return erase_end(false); }

template <typename K, typename V>
bool multiset_adt<K, V>::set_max_k(std::uint64_t k, const K& new_key) { return replace_top(true, k, new_key); }
template <typename K, typename V>
bool multiset_adt<K, V>::set_min_k(std::uint64_t k, const K& new_key) { return replace_top(false, k, new_key); }
template <typename K, typename V>
bool multiset_adt<K, V>::set_max(const K& new_key) { return replace_end(true, new_key); }
template <typename K, typename V>
bool multiset_adt<K, V>::set_min(const K& new_key) { return replace_end(false, new_key); }

#define VYR_MULTISET_INSTANCE(K)                                                         \
    template struct ranked_set_base<K, std::uint8_t, orin::adt::ranked_keys::multi>; \
    template struct multiset_adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_MULTISET_INSTANCE)
#undef VYR_MULTISET_INSTANCE

}  // namespace orin::db::nosql::nosql_db
