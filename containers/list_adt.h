// list_adt<K,V>: the container kind "list", a doubly linked sequence of
// elements of type K addressed by 1-based position from the head, at either
// end, by value and by list handle; V takes no part (its header records u08).
//
// List handles: every node gets, when it is made, a handle drawn from one
// process-wide counter (1, 2, 3, ...), so a handle is never 0, never names
// two nodes and never names a node of another list, and it reveals no
// address. `live` maps the handle of every node of this list to its node;
// a handle from a command is looked up there and refused when absent, so a
// node is reached only through the map, never from the number itself.
// Invariants: live holds exactly the nodes of `elements`, each under the
// handle stored in it; elements.count is the number of nodes.
//
// No string longer than max_stored_string_bytes is stored (element_rules.h);
// NaN elements are stored as given and get_idx / get_ptr find none.
// Locking: each slot takes the container's lock for its whole work, shared
// to read, exclusive to change; destroy takes none. A refused call changes
// nothing and writes no output; lists are appended to; on std::bad_alloc a
// slot leaves the list as it was.
// The 14 classes list_adt<K, u08> are instantiated in containers/list_adt.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "containers/adt.h"
#include "containers/container_kind.h"
#include "core/linked_list.h"

namespace orin::db::nosql::nosql_db {

// One element of a list and the handle that names its node.
template <typename K>
struct list_entry {
    K value{};
    std::uint64_t handle = 0;
};

template <typename K, typename V>
struct list_adt : adt<K, V> {
    using node = typename orin::linked_list<list_entry<K>>::node;

    orin::linked_list<list_entry<K>> elements;       // head = position 1; guarded by this->lock
    std::unordered_map<std::uint64_t, node*> live;  // handle -> node of this list; guarded by this->lock

    list_adt() : adt<K, V>(kind_name_of(container_kind::list), desc_for<K>(), desc_for<std::uint8_t>()) {}

    // Frees every node, then the name.
    void free_contents() override;
    std::uint64_t size() override;
    // Appends the header, the u64 count and the elements, head first.
    bool save(std::string& out) override;
    // Appends the body's elements at the tail in file order, with new
    // handles. false: short data, an impossible count or an over-long string.
    bool load(orin::byte_reader& in) override;

    // Every element, head first; always true.
    bool get_all(xvector<K>& out) override;
    bool get_count(std::uint64_t& out) override;
    // The element of the handle's node. false: handle 0 or not live.
    bool get_val(std::uint64_t handle, K& out) override;
    // Handle of the first node from the head equal to key; false when none.
    bool get_ptr(const K& key, std::uint64_t& out) override;
    // Handle of the next / previous node, 0 past the tail / before the head
    // and for handle 0. false: a non-zero handle that is not live.
    bool get_ptr_n(std::uint64_t handle, std::uint64_t& out) override;
    bool get_ptr_p(std::uint64_t handle, std::uint64_t& out) override;
    // 0-based index of the first element equal to key; false when none.
    bool get_idx(const K& key, std::uint64_t& out) override;
    // false: pos == 0 or pos > size.
    bool get_nth(std::uint64_t pos, K& out) override;
    // false when empty.
    bool get_first(K& out) override;
    bool get_last(K& out) override;
    // Positions a..min(b, size). false: empty, a or b 0, b < a, a > size.
    bool get_range(std::uint64_t a, std::uint64_t b, xvector<K>& out) override;
    // The first / last min(k, size) elements, head side first. false: k == 0.
    bool get_first_k(std::uint64_t k, xvector<K>& out) override;
    bool get_last_k(std::uint64_t k, xvector<K>& out) override;

    // Frees every node; always true.
    bool del_all() override;
    // false: pos == 0 or pos > size.
    bool del_nth(std::uint64_t pos) override;
    // false when empty.
    bool del_first() override;
    bool del_last() override;
    // Removes positions a..min(b, size); the range rule of get_range.
    bool del_range(std::uint64_t a, std::uint64_t b) override;
    // Removes min(k, size) elements at the head / tail. false: k == 0.
    bool del_first_k(std::uint64_t k) override;
    bool del_last_k(std::uint64_t k) override;
    // Removes the handle's node; handle 0 removes nothing and answers true.
    // false: a non-zero handle that is not live.
    bool del_ptr(std::uint64_t handle) override;

    // v becomes the element at pos; pos == size + 1 appends.
    // false: pos == 0, pos > size + 1, or v is an over-long string.
    bool ins_nth(std::uint64_t pos, const K& v) override;
    // false only for an over-long string.
    bool ins_first(const K& v) override;
    bool ins_last(const K& v) override;
    // v goes right before the handle's node; handle 0 appends. false: a
    // non-zero handle that is not live, or an over-long string.
    bool ins_val(std::uint64_t handle, const K& v) override;

    // Overwrite elements with v; false for an over-long string and:
    bool set_all(const K& v) override;                                      // never (empty: true)
    bool set_nth(std::uint64_t pos, const K& v) override;                   // pos == 0 or pos > size
    bool set_first(const K& v) override;                                    // empty
    bool set_last(const K& v) override;                                     // empty
    bool set_range(std::uint64_t a, std::uint64_t b, const K& v) override;  // the range rule
    bool set_first_k(std::uint64_t k, const K& v) override;                 // k == 0
    bool set_last_k(std::uint64_t k, const K& v) override;                  // k == 0
    bool set_val(std::uint64_t handle, const K& v) override;                // handle 0 or not live

protected:
    ~list_adt() override = default;

private:
    // The node at 0-based index i. requires: i < size; the lock is held.
    node* node_at(std::uint64_t i) const;
    // The live node of a non-zero handle, or null. requires: the lock is held.
    node* live_node(std::uint64_t handle) const;
    // Links a new node holding v before `before` (null: at the tail) under a
    // fresh handle. requires: the exclusive lock.
    void link_before(node* before, const K& v);
    // Links a new node holding v at the head. requires: the exclusive lock.
    void link_first(const K& v);
    // Unlinks and frees indexes [first, end). requires: the exclusive lock.
    void erase_indexes(std::uint64_t first, std::uint64_t end);
    // Appends the elements of indexes [first, end). requires: the lock is held.
    void copy_out(std::uint64_t first, std::uint64_t end, xvector<K>& out) const;
    // Overwrites indexes [first, end) with v. requires: the exclusive lock.
    void overwrite(std::uint64_t first, std::uint64_t end, const K& v);
};

#define VYR_LIST_EXTERN(K) extern template struct list_adt<K, std::uint8_t>;
VYR_FOR_EACH_ELEMENT_TYPE(VYR_LIST_EXTERN)
#undef VYR_LIST_EXTERN

}  // namespace orin::db::nosql::nosql_db
