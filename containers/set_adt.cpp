// Deletions and replacements of set_adt, and the 14 classes over (K, u08).
#include "containers/set_adt.h"

#include "containers/ranked_set_base_impl.h"

namespace orin::db::nosql::nosql_db {

template <typename K, typename V>
bool set_adt<K, V>::erase_selected(select word, const K& a, const K& b) {
    this->erase_selected_nodes(word, a, b);
    return true;  // also when the selection held no key
}

template <typename K, typename V>
bool set_adt<K, V>::erase_top(bool largest, std::uint64_t k) {
    if (k == 0) return true;
    xvector<typename base::node_type*> nodes;
    orin::platform::exclusive_lock_guard guard(this->lock);
    this->tree.top_nodes(largest, k, nodes);
    // Ascending key order: the largest come listed from the top down.
    for (std::uint64_t i = 0; i < nodes.size; ++i) {
        this->tree.erase_node(nodes[largest ? nodes.size - 1 - i : i]);
    }
    return true;
}

template <typename K, typename V>
void set_adt<K, V>::replace_node(typename base::node_type* node, const K& new_key) {
    // new_key goes in first: a refusal (new_key stored, the node's own key
    // included) or an allocation failure leaves the set as it was.
    if (this->tree.insert(new_key)) this->tree.erase_node(node);
}

template <typename K, typename V>
bool set_adt<K, V>::replace_selected(select word, const K& a, const K& b, const K& new_key) {
    if (!is_storable_key(new_key)) return false;
    xvector<typename base::node_type*> nodes;
    orin::platform::exclusive_lock_guard guard(this->lock);
    this->tree.select_nodes(word, a, b, nodes);
    if (nodes.size != 1) return false;
    replace_node(nodes[0], new_key);
    return true;
}

template <typename K, typename V>
bool set_adt<K, V>::replace_top(bool largest, std::uint64_t k, const K& new_key) {
    if (k == 0 || !is_storable_key(new_key)) return false;
    orin::platform::exclusive_lock_guard guard(this->lock);
    const std::uint64_t size = this->tree.size();
    if ((k < size ? k : size) != 1) return false;
    replace_node(largest ? this->tree.last() : this->tree.first(), new_key);
    return true;
}

template <typename K, typename V>
bool set_adt<K, V>::del_max_k(std::uint64_t k) { return erase_top(true, k); }
template <typename K, typename V>
bool set_adt<K, V>::del_min_k(std::uint64_t k) { return erase_top(false, k); }

template <typename K, typename V>
bool set_adt<K, V>::del_max() {
    orin::platform::exclusive_lock_guard guard(this->lock);
    return this->tree.erase_node(this->tree.last());  // false only when empty
}

template <typename K, typename V>
bool set_adt<K, V>::del_min() {
    orin::platform::exclusive_lock_guard guard(this->lock);
    return this->tree.erase_node(this->tree.first());
}

template <typename K, typename V>
bool set_adt<K, V>::set_max_k(std::uint64_t k, const K& new_key) { return replace_top(true, k, new_key); }
template <typename K, typename V>
bool set_adt<K, V>::set_min_k(std::uint64_t k, const K& new_key) { return replace_top(false, k, new_key); }
template <typename K, typename V>
bool set_adt<K, V>::set_max(const K& new_key) { return replace_top(true, 1, new_key); }
template <typename K, typename V>
bool set_adt<K, V>::set_min(const K& new_key) { return replace_top(false, 1, new_key); }

#define VYR_SET_INSTANCE(K)                                                               \
    template struct ranked_set_base<K, std::uint8_t, orin::adt::ranked_keys::unique>; \
    template struct set_adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_SET_INSTANCE)
#undef VYR_SET_INSTANCE

}  // namespace orin::db::nosql::nosql_db
