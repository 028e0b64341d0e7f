// Key descents of the ordered tree. They read only links and keys, so they
// are templates over the key type and its order alone: one instance serves
// every value type of a key type. All are loops; none allocates or writes.
//
// Descent step at a node p with search key k: k equals p's key -> p matches;
// k less than p's key -> go left; otherwise go right.
// Positions are node pointers; null is the end, after the last node.
#pragma once

#include "storage/avl_records.h"

namespace orin::adt {

template <class K, class Order>
struct avl_search {
    using key_node = avl_key_node<K>;

    static key_node* as_node(avl_link* l) { return static_cast<key_node*>(l); }

    // The first node on the descent from start whose key equals k, or null.
    // requires: start != nullptr.
    static key_node* find(key_node* start, const K& k) {
        key_node* p = start;
        for (;;) {
            if (Order::equal(k, p->key)) return p;
            avl_link* next = Order::less(k, p->key) ? p->left : p->right;
            if (next == nullptr) return nullptr;
            p = as_node(next);
        }
    }

    // The free child link where a new key k belongs below start, with its
    // future parent in `parent`. The unique variant answers null when a node
    // with an equal key lies on the way; the multi variant passes equal keys
    // on the right, so a new key follows every equal key already stored.
    // requires: start != nullptr.
    static avl_link** leaf_slot_unique(key_node* start, const K& k, key_node*& parent) {
        key_node* p = start;
        for (;;) {
            if (Order::equal(k, p->key)) return nullptr;
            avl_link** slot = Order::less(k, p->key) ? &p->left : &p->right;
            if (*slot == nullptr) {
                parent = p;
                return slot;
            }
            p = as_node(*slot);
        }
    }

    static avl_link** leaf_slot_multi(key_node* start, const K& k, key_node*& parent) {
        key_node* p = start;
        for (;;) {
            avl_link** slot = Order::less(k, p->key) ? &p->left : &p->right;
            if (*slot == nullptr) {
                parent = p;
                return slot;
            }
            p = as_node(*slot);
        }
    }

    // First node in in-order of the run of k in start's subtree, or null.
    // When the look below a match meets no further match (possible only in
    // a tree that is out of order), the match found so far stands.
    // requires: start != nullptr.
    static key_node* find_first(key_node* start, const K& k) {
        key_node* p = find(start, k);
        if (p == nullptr) return nullptr;
        for (;;) {
            avl_link* q = p->left;
            while (q != nullptr && Order::less(as_node(q)->key, k)) q = q->right;
            if (q == nullptr) return p;
            key_node* m = find(as_node(q), k);
            if (m == nullptr) return p;
            p = m;
        }
    }

    // Last node in in-order of the run of k in start's subtree, or null.
    static key_node* find_last(key_node* start, const K& k) {
        key_node* p = find(start, k);
        if (p == nullptr) return nullptr;
        for (;;) {
            avl_link* q = p->right;
            while (q != nullptr && Order::less(k, as_node(q)->key)) q = q->left;
            if (q == nullptr) return p;
            key_node* m = find(as_node(q), k);
            if (m == nullptr) return p;
            p = m;
        }
    }

    // Finds the run of k in start's subtree. Found: answers its top node and
    // sets lo to its first node and hi to its last. Not found: answers null,
    // lo is the last node where the descent went right (nearest smaller) and
    // hi the last where it went left (nearest larger); each keeps the
    // caller's value when the descent never went that way.
    // requires: start != nullptr.
    static key_node* equal_span(key_node* start, key_node*& lo, const K& k, key_node*& hi) {
        key_node* p = start;
        for (;;) {
            if (Order::equal(k, p->key)) {
                lo = find_first(p, k);
                hi = find_last(p, k);
                return p;
            }
            avl_link* next;
            if (Order::less(k, p->key)) {
                hi = p;
                next = p->left;
            } else {
                lo = p;
                next = p->right;
            }
            if (next == nullptr) return nullptr;
            p = as_node(next);
        }
    }

    // The first node of the run of k, or else the first node with a greater
    // key; null when there is none. root may be null.
    static key_node* lower_bound(key_node* root, const K& k) {
        if (root == nullptr) return nullptr;
        key_node* lo = nullptr;
        key_node* hi = nullptr;
        return equal_span(root, lo, k, hi) != nullptr ? lo : hi;
    }

    // The first node with a key greater than k; null when there is none.
    static key_node* upper_bound(key_node* root, const K& k) {
        if (root == nullptr) return nullptr;
        key_node* lo = nullptr;
        key_node* hi = nullptr;
        if (equal_span(root, lo, k, hi) == nullptr) return hi;
        return as_node(avl_link::successor(hi));
    }
};

}  // namespace orin::adt
