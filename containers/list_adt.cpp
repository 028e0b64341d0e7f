// The list store's steps, the handle words of list_adt<K,V>, and the 14
// classes list_adt<K, u08> with the sequence layers under them.
#include "containers/list_adt.h"

#include <atomic>

#include "containers/sequence_adt_impl.h"
#include "storage/linked_list_steps.h"

namespace orin::db::nosql::nosql_db {

using orin::platform::exclusive_lock_guard;
using orin::platform::shared_lock_guard;

namespace {

// Handles of every list come from here, so no two nodes of any two lists
// ever share one while the process runs (2^64 handles are not exhausted).
std::uint64_t next_list_handle() {
    // One counter serves every list. Relaxed order is enough because only the uniqueness of each
    // returned number matters, and fetch_add gives that alone. fetch_add answers the value before
    // the add, so the first call returns 1 and the second 2, and 0 is never handed out.
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

// ---- list_store ----

template <typename K>
typename list_store<K>::node* list_store<K>::node_at(std::uint64_t i) const {
    // Walks i links from the head, so the cost grows with i, and i must not exceed count. With
    // three nodes, i = 3 follows three links and ends on the tail's null next.
    node* n = elements.head;
    for (; i != 0; --i) n = n->next;
    return n;
}

template <typename K>
typename list_store<K>::node* list_store<K>::live_node(std::uint64_t handle) const {
    // Handle 0 is never a key of live, so it also yields null here.
    const auto found = live.find(handle);
    return found == live.end() ? nullptr : found->second;
}

template <typename K>
void list_store<K>::link_before(node* before, const K& v) {
    const std::uint64_t handle = next_list_handle();
    // The map entry is made before the node. If the map's allocation throws, nothing has been
    // linked yet. Once the node is linked, only the pointer store remains, and that cannot throw.
    const auto slot = live.try_emplace(handle, nullptr).first;
    try {
        slot->second = orin::adt::insert_before(elements, before, list_entry<K>{v, handle});
    } catch (...) {
        live.erase(slot);  // the node could not be made: the list is as it was
        throw;
    }
}

template <typename K>
void list_store<K>::erase_range(std::uint64_t first, std::uint64_t end) {
    // Removes the 0-based positions from first up to but not including end. Each handle leaves
    // live while its node can still be read, and stop ends on the node at end, or null past the
    // tail. For first = 1 and end = 3, the handles of nodes 1 and 2 go and stop is node 3.
    node* from = node_at(first);
    node* stop = from;
    for (std::uint64_t i = first; i < end; ++i) {
        live.erase(stop->value.handle);
        stop = stop->next;
    }
    elements.erase_range(from, stop);
}

template <typename K>
void list_store<K>::erase_first() {
    // The handle is read before pop_front frees the node; the list must not be empty.
    live.erase(elements.head->value.handle);
    elements.pop_front();
}

template <typename K>
void list_store<K>::erase_last() {
    live.erase(elements.tail->value.handle);
    orin::adt::pop_back(elements);
}

template <typename K>
std::string list_store<K>::check_store() const {
    // Answers an empty string when every check passes, otherwise the first reason found.
    std::string why = orin::adt::check_links(elements);
    if (!why.empty()) return why;
    for (const node* n = elements.head; n != nullptr; n = n->next) {
        if (n->value.handle == 0) return "a node without a handle";
        if (live_node(n->value.handle) != n) return "a node not live under its handle";
    }
    // Each node was already found under its own handle, so equal sizes leave no entry in live for
    // a node outside the list.
    if (live.size() != elements.count) return "live handles of nodes no longer in the list";
    return {};
}

// ---- the handle words ----

template <typename K, typename V>
bool list_adt<K, V>::get_val(std::uint64_t handle, K& out) {
    shared_lock_guard guard(this->lock);
    const node* n = this->live_node(handle);
    if (n == nullptr) return false;
    out = n->value.value;
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::get_ptr(const K& key, std::uint64_t& out) {
    shared_lock_guard guard(this->lock);
    for (const node* n = this->elements.head; n != nullptr; n = n->next) {
        if (orin::adt::element_equal(n->value.value, key)) {
            out = n->value.handle;
            return true;
        }
    }
    return false;
}

template <typename K, typename V>
bool list_adt<K, V>::neighbour_handle(std::uint64_t handle, bool next, std::uint64_t& out) {
    shared_lock_guard guard(this->lock);
    // Handle 0 answers 0 and true without touching the map.
    if (handle == 0) {
        out = 0;
        return true;
    }
    const node* n = this->live_node(handle);
    if (n == nullptr) return false;
    const node* beside = next ? n->next : n->prev;
    out = beside == nullptr ? 0 : beside->value.handle;
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::get_ptr_n(std::uint64_t handle, std::uint64_t& out) {
    return neighbour_handle(handle, true, out);
}

template <typename K, typename V>
bool list_adt<K, V>::get_ptr_p(std::uint64_t handle, std::uint64_t& out) {
    return neighbour_handle(handle, false, out);
}

template <typename K, typename V>
bool list_adt<K, V>::del_ptr(std::uint64_t handle) {
    exclusive_lock_guard guard(this->lock);
    if (handle == 0) return true;
    node* n = this->live_node(handle);
    if (n == nullptr) return false;
    // The map entry goes first. The single node n is then unlinked as the range from n to its
    // successor.
    this->live.erase(handle);
    this->elements.erase_range(n, n->next);
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::ins_val(std::uint64_t handle, const K& v) {
    if (!is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    node* before = nullptr;
    // With handle 0, before stays null, which link_before reads as the tail, so v is appended.
    if (handle != 0) {
        before = this->live_node(handle);
        if (before == nullptr) return false;
    }
    this->link_before(before, v);
    return true;
}

template <typename K, typename V>
bool list_adt<K, V>::set_val(std::uint64_t handle, const K& v) {
    if (!is_storable_value(v)) return false;
    exclusive_lock_guard guard(this->lock);
    node* n = this->live_node(handle);
    if (n == nullptr) return false;
    // Assigned in place: the node and its handle stay, so the same handle now reads the new
    // element.
    n->value.value = v;
    return true;
}

#define VYR_LIST_INSTANCES(K)                                                   \
    template struct sequence_adt<K, std::uint8_t, list_store<K>>;        \
    template struct back_sequence<K, std::uint8_t, list_store<K>>;       \
    template struct two_ended_sequence<K, std::uint8_t, list_store<K>>;  \
    template struct positional_sequence<K, std::uint8_t, list_store<K>>; \
    template struct editable_sequence<K, std::uint8_t, list_store<K>>;   \
    template struct list_adt<K, std::uint8_t>;
// For each element type this builds every sequence layer list_adt sits on over list_store, then
// list_adt itself with value type u08.
VYR_FOR_EACH_ELEMENT_TYPE(VYR_LIST_INSTANCES)
#undef VYR_LIST_INSTANCES

}  // namespace orin::db::nosql::nosql_db
