// linked_list: a doubly linked list {head, tail, count} of owned nodes,
// allocated one by one; it holds among others the database's free vkeys.
// The head's prev and the tail's next are null. A node stays at its address
// until it is removed, so node pointers stay valid across other changes.
// Not copyable; a move hands the nodes over. Thread safety: none; the owner
// guards the list with its own lock.
#pragma once

#include <cstdint>
#include <utility>

namespace orin {

template <typename T>
struct list_node {
    T value{};
    list_node* prev = nullptr;
    list_node* next = nullptr;
};

template <typename T>
struct linked_list {
    using node = list_node<T>;

    node* head = nullptr;     // first node, or null
    node* tail = nullptr;     // last node, or null
    std::uint64_t count = 0;  // number of nodes

    linked_list() = default;
    linked_list(const linked_list&) = delete;
    linked_list& operator=(const linked_list&) = delete;
    linked_list(linked_list&& other) noexcept { take(other); }
    linked_list& operator=(linked_list&& other) noexcept {
        if (this != &other) {
            clear();
            take(other);
        }
        return *this;
    }
    ~linked_list() { clear(); }

    // Adds a node at the end / at the front and answers it (valid until removed).
    // Throws std::bad_alloc with the list unchanged.
    node* push_back(T value) {
        node* n = new node{std::move(value), tail, nullptr};
        if (tail != nullptr) tail->next = n;
        else head = n;
        tail = n;
        ++count;
        return n;
    }
    node* push_front(T value) {
        node* n = new node{std::move(value), nullptr, head};
        if (head != nullptr) head->prev = n;
        else tail = n;
        head = n;
        ++count;
        return n;
    }

    // Removes and frees the head node; an empty list stays unchanged.
    void pop_front() {
        if (head == nullptr) return;
        node* old = head;
        head = old->next;
        if (head != nullptr) head->prev = nullptr;
        else tail = nullptr;
        --count;
        delete old;
    }

    // Removes the nodes from first up to, not including, last (null: to the
    // end) and answers last. A null first answers null and changes nothing;
    // first == last removes nothing and answers first.
    // requires: first is a node of this list and last is null or first or a
    // node after first.
    node* erase_range(node* first, node* last) {
        if (first == nullptr) return nullptr;
        node* before = first->prev;
        if (before == nullptr) head = last;
        else before->next = last;
        if (last == nullptr) tail = before;
        else last->prev = before;
        if (first == last) return first;
        for (node* n = first; n != last;) {
            node* next = n->next;
            delete n;
            --count;
            n = next;
        }
        return last;
    }

    // Frees every node from the head on; the list is empty.
    void clear() {
        for (node* n = head; n != nullptr;) {
            node* next = n->next;
            delete n;
            n = next;
        }
        head = nullptr;
        tail = nullptr;
        count = 0;
    }

    bool is_empty() const { return head == nullptr; }

private:
    void take(linked_list& other) {
        head = std::exchange(other.head, nullptr);
        tail = std::exchange(other.tail, nullptr);
        count = std::exchange(other.count, 0);
    }
};

}  // namespace orin
