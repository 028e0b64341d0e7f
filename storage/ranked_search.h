// Key descents of the counted tree, as templates over the key type, its
// order and the flavour (unique keys or equal keys kept). They only read
// links and keys; all are loops and none allocates.
//
// At a node p a descent with key k asks whether k is less than p's key
// (go left), then whether it is greater (go right); neither means equal.
// Callers never pass a NaN (ranked_avl_tree refuses it first), so the key
// order is total here.
#pragma once

#include "storage/ranked_node.h"

namespace orin::adt {

template <class K, class Order, bool Unique>
struct ranked_search {
    using node = ranked_node<K>;

    // The first node equal to k on the descent from start, or null.
    // requires: start != nullptr.
    static node* find(node* start, const K& k) {
        node* p = start;
        while (p != nullptr) {
            if (Order::less(k, p->key)) {
                p = p->left_child();
            } else if (Order::less(p->key, k)) {
                p = p->right_child();
            } else {
                return p;
            }
        }
        return nullptr;
    }

    // The first and last node of the run of k within start's subtree; null
    // when no node of the descent is equal. requires: start != nullptr.
    static node* find_first(node* start, const K& k) {
        node* p = find(start, k);
        if (p == nullptr) return nullptr;
        for (;;) {
            node* q = p->left_child();
            while (q != nullptr && Order::less(q->key, k)) q = q->right_child();
            node* m = q == nullptr ? nullptr : find(q, k);  // q lies below p and is not less: equal
            if (m == nullptr) return p;
            p = m;
        }
    }
    static node* find_last(node* start, const K& k) {
        node* p = find(start, k);
        if (p == nullptr) return nullptr;
        for (;;) {
            node* q = p->right_child();
            while (q != nullptr && Order::less(k, q->key)) q = q->left_child();
            node* m = q == nullptr ? nullptr : find(q, k);
            if (m == nullptr) return p;
            p = m;
        }
    }

    // Descends from start. Found: answers the first equal node met and sets
    // lo and hi to the first and last node equal to k (the same node in a
    // unique tree). Not found: answers null, lo holding the last node where
    // the descent went right (nearest smaller), hi the last where it went
    // left (nearest larger); each keeps the caller's value when the descent
    // never turned that way. requires: start != nullptr.
    static node* span(node* start, node*& lo, const K& k, node*& hi) {
        node* p = start;
        while (p != nullptr) {
            if (Order::less(k, p->key)) {
                hi = p;
                p = p->left_child();
            } else if (Order::less(p->key, k)) {
                lo = p;
                p = p->right_child();
            } else {
                if constexpr (Unique) {
                    lo = p;
                    hi = p;
                } else {
                    lo = p->left != nullptr ? first_of_run(p, k) : p;
                    hi = p->right != nullptr ? last_of_run(p, k) : p;
                }
                return p;
            }
        }
        return nullptr;
    }

    // Bound searches from the root of a non-empty tree; null when no node
    // qualifies. With equal keys a closed bound takes the whole run in and
    // an open bound leaves it out.
    static node* first_ge(node* root, const K& k) {
        node* lo = nullptr;
        node* hi = nullptr;
        return span(root, lo, k, hi) != nullptr ? lo : hi;
    }
    static node* first_gt(node* root, const K& k) {
        node* lo = nullptr;
        node* hi = nullptr;
        return span(root, lo, k, hi) != nullptr ? hi->next() : hi;
    }
    static node* last_le(node* root, const K& k) {
        node* lo = nullptr;
        node* hi = nullptr;
        return span(root, lo, k, hi) != nullptr ? hi : lo;
    }
    static node* last_lt(node* root, const K& k) {
        node* lo = nullptr;
        node* hi = nullptr;
        return span(root, lo, k, hi) != nullptr ? lo->prev() : lo;
    }

private:
    // From an equal node p: walk p's left subtree down right links past
    // smaller keys; the first node not smaller starts find_first.
    static node* first_of_run(node* p, const K& k) {
        node* q = p->left_child();
        while (q != nullptr && Order::less(q->key, k)) q = q->right_child();
        return q == nullptr ? p : find_first(q, k);
    }
    static node* last_of_run(node* p, const K& k) {
        node* q = p->right_child();
        while (q != nullptr && Order::less(k, q->key)) q = q->left_child();
        return q == nullptr ? p : find_last(q, k);
    }
};

}  // namespace orin::adt
