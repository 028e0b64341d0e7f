// list_adt<K,V>: the container kind "list", a doubly linked sequence of
// elements of type K addressed by 1-based position from the head, at either
// end, by value and by list handle; V takes no part (its header records u08).
// It serves every word of editable_sequence (containers/sequence_adt.h)
// over list_store below, and adds the words of list handles.
//
// List handles: every node gets, when it is made, a handle drawn from one
// process-wide counter (1, 2, 3, ...), so a handle is never 0, never names
// two nodes and never names a node of another list, and it reveals no
// address. `live` maps the handle of every node of this list to its node;
// a handle from a command is looked up there and refused when absent, so a
// node is reached only through the map, never from the number itself.
// Invariants: live holds exactly the nodes of `elements`, each under the
// handle stored in it; elements.count is the number of nodes
// (check_invariants verifies them). get_ptr finds no NaN.
// The 14 classes list_adt<K, u08> are instantiated in containers/list_adt.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "containers/sequence_adt.h"
#include "core/linked_list.h"

namespace orin::db::nosql::nosql_db {

// One element of a list and the handle that names its node.
template <typename K>
struct list_entry {
    K value{};
    std::uint64_t handle = 0;
};

// The list's element store (the steps of containers/sequence_stores.h):
// the nodes, head = position 1, and the map of the live handles. Every node
// is made and unlinked through it, so `live` always follows `elements`.
template <typename K>
struct list_store {
    using node = typename orin::linked_list<list_entry<K>>::node;

    orin::linked_list<list_entry<K>> elements;
    std::unordered_map<std::uint64_t, node*> live;  // handle -> node of this list

protected:
    struct cursor {
        node* at;
        K& get() const { return at->value.value; }
        void next() { at = at->next; }
    };

    std::uint64_t count() const { return elements.count; }
    cursor cursor_at(std::uint64_t i) const { return {node_at(i)}; }
    K& first() { return elements.head->value.value; }
    K& last() { return elements.tail->value.value; }
    void free_all() { remove_all(); }
    void remove_all() {
        live.clear();
        elements.clear();
    }
    bool add_loaded(const K& e) {
        link_before(nullptr, e);
        return true;
    }
    void append(const K& v) { link_before(nullptr, v); }
    void prepend(const K& v) { link_before(elements.head, v); }
    void insert_at(std::uint64_t i, const K& v) { link_before(i == elements.count ? nullptr : node_at(i), v); }
    void erase_range(std::uint64_t first, std::uint64_t end);
    void erase_first();
    void erase_last();
    std::string check_store() const;

    // The node at 0-based index i; null for i == count.
    node* node_at(std::uint64_t i) const;
    // The live node of a non-zero handle, or null.
    node* live_node(std::uint64_t handle) const;
    // Links a new node holding v before `before` (null: at the tail) under a
    // fresh handle.
    void link_before(node* before, const K& v);
};

template <typename K, typename V>
struct list_adt : editable_sequence<K, V, list_store<K>> {
    using typename list_store<K>::node;

    list_adt() : editable_sequence<K, V, list_store<K>>(container_kind::list) {}

    // The element of the handle's node. false: handle 0 or not live.
    bool get_val(std::uint64_t handle, K& out) override;
    // Handle of the first node from the head equal to key; false when none.
    bool get_ptr(const K& key, std::uint64_t& out) override;
    // Handle of the next / previous node, 0 past the tail / before the head
    // and for handle 0. false: a non-zero handle that is not live.
    bool get_ptr_n(std::uint64_t handle, std::uint64_t& out) override;
    bool get_ptr_p(std::uint64_t handle, std::uint64_t& out) override;
    // Removes the handle's node; handle 0 removes nothing and answers true.
    // false: a non-zero handle that is not live.
    bool del_ptr(std::uint64_t handle) override;
    // v goes right before the handle's node; handle 0 appends. false: a
    // non-zero handle that is not live, or an over-long string.
    bool ins_val(std::uint64_t handle, const K& v) override;
    // The handle's element = v. false: handle 0 or not live, or v is an
    // over-long string.
    bool set_val(std::uint64_t handle, const K& v) override;

protected:
    ~list_adt() override = default;

private:
    // get_ptr_n and get_ptr_p: the handle of the node beside the handle's
    // node (next or prev), 0 at an end and for handle 0.
    bool neighbour_handle(std::uint64_t handle, bool next, std::uint64_t& out);
};

#define VYR_LIST_EXTERN(K) extern template struct list_adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_LIST_EXTERN)
#undef VYR_LIST_EXTERN

}  // namespace orin::db::nosql::nosql_db
