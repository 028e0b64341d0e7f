// Bodies of list_adt<K,V> and the 14 classes list_adt<K, u08>.
#include "containers/list_adt.h"

#include <atomic>

#include "containers/element_codec.h"
#include "containers/element_rules.h"
#include "containers/sequence_rules.h"
#include "storage/element_order.h"
#include "storage/linked_list_steps.h"

namespace orin::db::nosql::nosql_db {

using orin::platform::exclusive_lock_guard;
using orin::platform::shared_lock_guard;

namespace {

// Handles of every list come from here, so no two nodes of any two lists
// ever share one while the process runs (2^64 handles are not exhausted).
std::uint64_t next_list_handle() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

template <typename K, typename V>
typename list_adt<K, V>::node* list_adt<K, V>::node_at(std::uint64_t i) const {
    node* n = elements.head;
    for (; i != 0; --i) n = n->next;
    return n;
}

template <typename K, typename V>
typename list_adt<K, V>::node* list_adt<K, V>::live_node(std::uint64_t handle) const {
    const auto found = live.find(handle);
    return found == live.end() ? nullptr : found->second;
}

template <typename K, typename V>
void list_adt<K, V>::link_before(node* before, const K& v) {
    const std::uint64_t handle = next_list_handle();
    const auto slot = live.try_emplace(handle, nullptr).first;
    try {
        slot->second = orin::adt::insert_before(elements, before, list_entry<K>{v, handle});
    } catch (...) {
        live.erase(slot);  // the node could not be made: the list is as it was
        throw;
    }
}

template <typename K, typename V>
void list_adt<K, V>::link_first(const K& v) {
    link_before(elements.head, v);
}

template <typename K, typename V>
void list_adt<K, V>::erase_indexes(std::uint64_t first, std::uint64_t end) {
    node* from = node_at(first);
    node* stop = from;
    for (std::uint64_t i = first; i < end; ++i) {
        live.erase(stop->value.handle);
        stop = stop->next;
    }
    elements.erase_range(from, stop);
}

template <typename K, typename V>
void list_adt<K, V>::copy_out(std::uint64_t first, std::uint64_t end, xvector<K>& out) const {
    const std::uint64_t base = out.size;
    out.resize(base + (end - first));
    const node* n = node_at(first);
    for (std::uint64_t i = first; i < end; ++i, n = n->next) out.data[base + i - first] = n->value.value;
}

template <typename K, typename V>
void list_adt<K, V>::overwrite(std::uint64_t first, std::uint64_t end, const K& v) {
    overwrite_each(end - first, v, [&](auto&& store) {
        node* n = node_at(first);
        for (std::uint64_t i = first; i < end; ++i, n = n->next) store(n->value.value);
    });
}

template <typename K, typename V>
void list_adt<K, V>::free_contents() {
    live.clear();
    elements.clear();
    ab_adt::free_contents();
}

template <typename K, typename V>
std::uint64_t list_adt<K, V>::size() {
    shared_lock_guard guard(this->lock);
    return elements.count;
}

template <typename K, typename V>
bool list_adt<K, V>::save(std::string& out) {
    shared_lock_guard guard(this->lock);
    this->write_header(out);
    put_u64(out, elements.count);
    for (const node* n = elements.head; n != nullptr; n = n->next) put_element(out, n->value.value);
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::load(orin::byte_reader& in) {
    exclusive_lock_guard guard(this->lock);
    return get_sequence_body<K>(in, [this](const K& e) {
        link_before(nullptr, e);
        return true;
    });
}

template <typename K, typename V>
bool list_adt<K, V>::get_all(xvector<K>& out) {
    shared_lock_guard guard(this->lock);
    copy_out(0, elements.count, out);
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::get_count(std::uint64_t& out) {
    out = this->size();  // size takes the lock; none is held here
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::get_val(std::uint64_t handle, K& out) {
    shared_lock_guard guard(this->lock);
    const node* n = live_node(handle);
    if (n == nullptr) return false;
    out = n->value.value;
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::get_ptr(const K& key, std::uint64_t& out) {
    shared_lock_guard guard(this->lock);
    for (const node* n = elements.head; n != nullptr; n = n->next) {
        if (orin::adt::element_equal(n->value.value, key)) {
            out = n->value.handle;
            return true;
        }
    }
    return false;
}

template <typename K, typename V>
bool list_adt<K, V>::get_ptr_n(std::uint64_t handle, std::uint64_t& out) {
    shared_lock_guard guard(this->lock);
    if (handle == 0) {
        out = 0;
        return true;
    }
    const node* n = live_node(handle);
    if (n == nullptr) return false;
    out = n->next == nullptr ? 0 : n->next->value.handle;
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::get_ptr_p(std::uint64_t handle, std::uint64_t& out) {
    shared_lock_guard guard(this->lock);
    if (handle == 0) {
        out = 0;
        return true;
    }
    const node* n = live_node(handle);
    if (n == nullptr) return false;
    out = n->prev == nullptr ? 0 : n->prev->value.handle;
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::get_idx(const K& key, std::uint64_t& out) {
    shared_lock_guard guard(this->lock);
    std::uint64_t i = 0;
    for (const node* n = elements.head; n != nullptr; n = n->next, ++i) {
        if (orin::adt::element_equal(n->value.value, key)) {
            out = i;
            return true;
        }
    }
    return false;
}

template <typename K, typename V>
bool list_adt<K, V>::get_nth(std::uint64_t pos, K& out) {
    shared_lock_guard guard(this->lock);
    if (pos == 0 || pos > elements.count) return false;
    out = node_at(pos - 1)->value.value;
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::get_first(K& out) {
    shared_lock_guard guard(this->lock);
    if (elements.head == nullptr) return false;
    out = elements.head->value.value;
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::get_last(K& out) {
    shared_lock_guard guard(this->lock);
    if (elements.tail == nullptr) return false;
    out = elements.tail->value.value;
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::get_range(std::uint64_t a, std::uint64_t b, xvector<K>& out) {
    shared_lock_guard guard(this->lock);
    std::uint64_t first = 0;
    std::uint64_t end = 0;
    if (!range_indexes(elements.count, a, b, first, end)) return false;
    copy_out(first, end, out);
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::get_first_k(std::uint64_t k, xvector<K>& out) {
    shared_lock_guard guard(this->lock);
    std::uint64_t taken = 0;
    if (!count_from_end(elements.count, k, taken)) return false;
    copy_out(0, taken, out);
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::get_last_k(std::uint64_t k, xvector<K>& out) {
    shared_lock_guard guard(this->lock);
    std::uint64_t taken = 0;
    if (!count_from_end(elements.count, k, taken)) return false;
    copy_out(elements.count - taken, elements.count, out);
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::del_all() {
    exclusive_lock_guard guard(this->lock);
    live.clear();
    elements.clear();
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::del_nth(std::uint64_t pos) {
    exclusive_lock_guard guard(this->lock);
    if (pos == 0 || pos > elements.count) return false;
    erase_indexes(pos - 1, pos);
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::del_first() {
    exclusive_lock_guard guard(this->lock);
    if (elements.head == nullptr) return false;
    live.erase(elements.head->value.handle);
    elements.pop_front();
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::del_last() {
    exclusive_lock_guard guard(this->lock);
    if (elements.tail == nullptr) return false;
    live.erase(elements.tail->value.handle);
    orin::adt::pop_back(elements);
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::del_range(std::uint64_t a, std::uint64_t b) {
    exclusive_lock_guard guard(this->lock);
    std::uint64_t first = 0;
    std::uint64_t end = 0;
    if (!range_indexes(elements.count, a, b, first, end)) return false;
    erase_indexes(first, end);
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::del_first_k(std::uint64_t k) {
    exclusive_lock_guard guard(this->lock);
    std::uint64_t taken = 0;
    if (!count_from_end(elements.count, k, taken)) return false;
    erase_indexes(0, taken);
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::del_last_k(std::uint64_t k) {
    exclusive_lock_guard guard(this->lock);
    std::uint64_t taken = 0;
    if (!count_from_end(elements.count, k, taken)) return false;
    erase_indexes(elements.count - taken, elements.count);
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::del_ptr(std::uint64_t handle) {
    exclusive_lock_guard guard(this->lock);
    if (handle == 0) return true;
    node* n = live_node(handle);
    if (n == nullptr) return false;
    live.erase(handle);
    elements.erase_range(n, n->next);
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::ins_nth(std::uint64_t pos, const K& v) {
    if (pos == 0 || !is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    if (pos > elements.count + 1) return false;
    link_before(pos > elements.count ? nullptr : node_at(pos - 1), v);
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::ins_first(const K& v) {
    if (!is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    link_first(v);
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::ins_last(const K& v) {
    if (!is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    link_before(nullptr, v);
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::ins_val(std::uint64_t handle, const K& v) {
    if (!is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    node* before = nullptr;
    if (handle != 0) {
        before = live_node(handle);
        if (before == nullptr) return false;
    }
    link_before(before, v);
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::set_all(const K& v) {
    if (!is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    overwrite(0, elements.count, v);
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::set_nth(std::uint64_t pos, const K& v) {
    if (pos == 0 || !is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    if (pos > elements.count) return false;
    node_at(pos - 1)->value.value = v;
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::set_first(const K& v) {
    if (!is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    if (elements.head == nullptr) return false;
    elements.head->value.value = v;
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::set_last(const K& v) {
    if (!is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    if (elements.tail == nullptr) return false;
    elements.tail->value.value = v;
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::set_range(std::uint64_t a, std::uint64_t b, const K& v) {
    if (!is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    std::uint64_t first = 0;
    std::uint64_t end = 0;
    if (!range_indexes(elements.count, a, b, first, end)) return false;
    overwrite(first, end, v);
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::set_first_k(std::uint64_t k, const K& v) {
    if (!is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    std::uint64_t taken = 0;
    if (!count_from_end(elements.count, k, taken)) return false;
    overwrite(0, taken, v);
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::set_last_k(std::uint64_t k, const K& v) {
    if (!is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    std::uint64_t taken = 0;
    if (!count_from_end(elements.count, k, taken)) return false;
    overwrite(elements.count - taken, elements.count, v);
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::set_val(std::uint64_t handle, const K& v) {
    if (!is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    node* n = live_node(handle);
    if (n == nullptr) return false;
    n->value.value = v;
    return true;
}

#define VYR_LIST_INSTANCE(K) template struct list_adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_LIST_INSTANCE)
#undef VYR_LIST_INSTANCE

}  // namespace orin::db::nosql::nosql_db
