// Steps of the doubly linked list (core/linked_list.h) that the list and
// queue containers need beyond the list's own members: removal of the tail,
// insertion before a given node, and the check of the links. Like the list
// they check nothing: the caller guarantees that a node it passes belongs to
// that list.
// Thread safety: none; the owner guards the list with its own lock.
#pragma once

#include <string>
#include <utility>

#include "core/linked_list.h"

namespace orin::adt {

// Removes and frees the tail node; an empty list stays unchanged.
template <typename T>
void pop_back(linked_list<T>& list) {
    using node = typename linked_list<T>::node;
    node* old = list.tail;
    if (old == nullptr) return;
    list.tail = old->prev;
    if (list.tail != nullptr) list.tail->next = nullptr;
    else list.head = nullptr;
    --list.count;
    delete old;
}

// Links a new node holding value right before `before` (null: after the
// tail) and answers it; it becomes the head when `before` was the head.
// The node is made before anything is linked, so std::bad_alloc leaves the
// list unchanged. requires: before is null or a node of this list.
template <typename T>
typename linked_list<T>::node* insert_before(linked_list<T>& list, typename linked_list<T>::node* before,
                                             T value) {
    using node = typename linked_list<T>::node;
    if (before == nullptr) return list.push_back(std::move(value));
    node* n = new node{std::move(value), before->prev, before};
    if (before->prev != nullptr) before->prev->next = n;
    else list.head = n;
    before->prev = n;
    ++list.count;
    return n;
}

// Empty string when the links hold (the head has no prev and the tail no
// next, every next link is answered by the prev link of the node it names,
// the walk from the head ends at the tail) and count is the number of
// nodes; else the first fault found.
template <typename T>
std::string check_links(const linked_list<T>& list) {
    using node = typename linked_list<T>::node;
    if (list.head != nullptr && list.head->prev != nullptr) return "the head has a prev link";
    std::uint64_t nodes = 0;
    const node* last = nullptr;
    for (const node* n = list.head; n != nullptr; last = n, n = n->next) {
        if (n->prev != last) return "node " + std::to_string(nodes) + ": prev does not name the node before";
        if (++nodes > list.count) return "more nodes than the count";
    }
    if (last != list.tail) return "the walk from the head does not end at the tail";
    if (nodes != list.count) return "count " + std::to_string(list.count) + " but " + std::to_string(nodes) + " nodes";
    return {};
}

}  // namespace orin::adt
