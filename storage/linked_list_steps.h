// Steps of the doubly linked list (core/linked_list.h) that the list
// container needs beyond the list's own members: removal of the tail and
// insertion before a given node. Like the list they check nothing: the
// caller guarantees that a node it passes belongs to that list.
// Thread safety: none; the owner guards the list with its own lock.
#pragma once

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

}  // namespace orin::adt
