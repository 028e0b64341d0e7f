// The element stores of the sequence kinds, one per storage structure. A
// store holds the public `elements` of its kind and offers the sequence
// bodies (containers/sequence_adt.h) one set of steps over it, so each body
// is written once for every kind:
//   count()              the number of elements
//   cursor_at(i)         a forward cursor at 0-based index i (i <= count):
//                        get() is the element, next() steps on; only the
//                        indexes below count may be read
//   first(), last()      the end elements; requires: count() > 0
//   free_all()           frees every element and the storage itself
//   remove_all()         empties the sequence (storage may stay for reuse)
//   add_loaded(e)        adds an element read from a file; false refuses it
//   append(v), prepend(v), insert_at(i, v), erase_range(first, end),
//   erase_first(), erase_last()
//                        the changes; each store has those its kinds use,
//                        and each either completes or throws std::bad_alloc
//                        with the sequence unchanged
//   check_store()        empty when the structure's invariants hold, else
//                        the first fault found
// Stores are bases of their container and take no lock: the container's
// lock guards them (shared to read, exclusive to change). Not copyable.
// The list's store, which also keeps the list handles, is in list_adt.h.
#pragma once

#include <cstdint>
#include <string>

#include "containers/element_rules.h"
#include "core/linked_list.h"
#include "core/xvector.h"
#include "storage/binary_heap.h"
#include "storage/block_deque.h"
#include "storage/linked_list_steps.h"
#include "storage/xvector_ranges.h"

namespace orin::db::nosql::nosql_db {

// The growable array of the vector and the stack: position p is index
// p - 1. It never shrinks; places past the size keep earlier elements
// (strings their bytes) for reuse.
template <typename K>
struct array_store {
    orin::xvector<K> elements;

protected:
    struct cursor {
        K* at;
        K& get() const { return *at; }
        void next() { ++at; }
    };

    std::uint64_t count() const { return elements.size; }
    cursor cursor_at(std::uint64_t i) { return {elements.data + i}; }
    K& first() { return elements.data[0]; }
    K& last() { return elements.data[elements.size - 1]; }
    void free_all() { elements.destroy(); }
    void remove_all() { elements.resize(0); }
    bool add_loaded(const K& e) {
        elements.push_back(e);
        return true;
    }
    void append(const K& v) { elements.push_back(v); }
    void prepend(const K& v) { orin::adt::xvector_insert_at(elements, 0, v); }
    void insert_at(std::uint64_t i, const K& v) { orin::adt::xvector_insert_at(elements, i, v); }
    // A removal at the end only lowers the size.
    void erase_range(std::uint64_t first, std::uint64_t end) {
        if (end == elements.size) {
            elements.resize(first);
        } else {
            orin::adt::xvector_erase_range(elements, first, end);
        }
    }
    void erase_first() { orin::adt::xvector_erase_at(elements, 0); }
    void erase_last() { elements.resize(elements.size - 1); }
    std::string check_store() const {
        if (elements.size > elements.capacity) return "size beyond the capacity";
        if (elements.capacity != 0 && elements.data == nullptr) return "capacity without an array";
        return {};
    }
};

// The heap's array in binary min-heap order (storage/binary_heap.h): no
// element is smaller than its parent, so element 0 is the minimum. A loaded
// element is pushed, so a saved heap comes back in the same array order;
// a NaN or an over-long string is refused.
template <typename K>
struct heap_store : array_store<K> {
protected:
    bool add_loaded(const K& e) {
        if (!is_storable_key(e)) return false;
        orin::adt::heap_push(this->elements, e);
        return true;
    }
    std::string check_store() const {
        std::string why = array_store<K>::check_store();
        if (!why.empty()) return why;
        const orin::xvector<K>& heap = this->elements;
        for (std::uint64_t i = 1; i < heap.size; ++i) {
            if (orin::adt::element_less(heap.data[i], heap.data[(i - 1) / 2])) {
                return "element " + std::to_string(i) + " is smaller than its parent";
            }
        }
        return {};
    }
};

// The deque's blocks (storage/block_deque.h): index 0 is the front.
// Removals only move counters (slots keep their storage for reuse).
template <typename K>
struct block_store {
    orin::adt::block_deque<K> elements;

protected:
    struct cursor {
        orin::adt::block_deque<K>* deque;
        std::uint64_t index;
        K& get() const { return deque->at(index); }
        void next() { ++index; }
    };

    std::uint64_t count() const { return elements.size(); }
    cursor cursor_at(std::uint64_t i) { return {&elements, i}; }
    K& first() { return elements.front(); }
    K& last() { return elements.back(); }
    void free_all() { elements.release(); }
    void remove_all() { elements.clear(); }
    bool add_loaded(const K& e) {
        elements.push_back(e);
        return true;
    }
    void append(const K& v) { elements.push_back(v); }
    void prepend(const K& v) { elements.push_front(v); }
    // An empty deque is left alone.
    void erase_first() { elements.pop_front(); }
    void erase_last() { elements.pop_back(); }
    std::string check_store() const { return elements.check_invariants(); }
};

// The queue's doubly linked nodes (core/linked_list.h), one per element,
// freed as soon as the element leaves: the head is the oldest element.
template <typename K>
struct node_store {
    orin::linked_list<K> elements;

protected:
    using node = typename orin::linked_list<K>::node;

    struct cursor {
        node* at;
        K& get() const { return at->value; }
        void next() { at = at->next; }
    };

    std::uint64_t count() const { return elements.count; }
    cursor cursor_at(std::uint64_t i) {
        node* n = elements.head;
        for (; i != 0; --i) n = n->next;
        return {n};
    }
    K& first() { return elements.head->value; }
    K& last() { return elements.tail->value; }
    void free_all() { elements.clear(); }
    void remove_all() { elements.clear(); }
    bool add_loaded(const K& e) {
        elements.push_back(e);
        return true;
    }
    void append(const K& v) { elements.push_back(v); }
    void erase_first() { elements.pop_front(); }
    void erase_last() { orin::adt::pop_back(elements); }
    std::string check_store() const { return orin::adt::check_links(elements); }
};

}  // namespace orin::db::nosql::nosql_db
