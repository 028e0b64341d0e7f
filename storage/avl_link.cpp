/*
 * Implements the link-level AVL operations on nodes with parent, left and right links and a
 * balance of left height minus right height, so 2 means left-heavy. Rotations, rebalance and
 * swap_places only relink nodes and never read a key, so key order stays with the caller.
 * swap_places exchanges two nodes' positions, also when they are parent and child or siblings, and
 * leaves each balance on its node. successor and predecessor climb parent links, so they need
 * those links correct.
 */
#include "storage/avl_link.h"

#include <cassert>
#include <utility>

namespace orin::adt {

namespace {

// Points the link of `parent` that named `old_child` at `new_child`.
void replace_child(avl_link* parent, const avl_link* old_child, avl_link* new_child) {
    // A null parent means old_child was the root; the tree's root pointer is not touched here.
    if (parent == nullptr) return;
    if (parent->left == old_child) {
        parent->left = new_child;
    } else {
        parent->right = new_child;
    }
}

void set_parent(avl_link* child, avl_link* parent) {
    if (child != nullptr) child->parent = parent;
}

// c is a child of p: c takes p's place, p hangs on the side where c hung,
// and each takes over the other's remaining children.
void swap_with_parent(avl_link* c, avl_link* p) {
    avl_link* const grand = p->parent;
    avl_link* const c_left = c->left;
    avl_link* const c_right = c->right;
    avl_link* const p_left = p->left;
    avl_link* const p_right = p->right;

    replace_child(grand, p, c);
    set_parent(c_left, p);
    set_parent(c_right, p);
    c->parent = grand;
    p->parent = c;
    if (p_left == c) {
        set_parent(p_right, c);
        c->left = p;
        c->right = p_right;
    } else {
        set_parent(p_left, c);
        c->left = p_left;
        c->right = p;
    }
    p->left = c_left;
    p->right = c_right;
}

}  // namespace

// l, x's left child, rises to x's place: x takes l's right subtree as its new left and hangs as
// l's right child. Balances are left for rebalance to set.
void avl_link::rotate_right(avl_link* l) {
    avl_link* x = l->parent;
    assert(x != nullptr && x->left == l);
    avl_link* g = x->parent;
    avl_link* inner = l->right;
    x->left = inner;
    if (inner != nullptr) inner->parent = x;
    l->right = x;
    replace_child(g, x, l);
    x->parent = l;
    l->parent = g;
}

void avl_link::rotate_left(avl_link* r) {
    avl_link* x = r->parent;
    assert(x != nullptr && x->right == r);
    avl_link* g = x->parent;
    avl_link* inner = r->left;
    x->right = inner;
    if (inner != nullptr) inner->parent = x;
    r->left = x;
    replace_child(g, x, r);
    x->parent = r;
    r->parent = g;
}

avl_link* avl_link::rebalance(avl_link* x) {
    if (x->balance == 2) {
        avl_link* l = x->left;
        const std::int8_t b = l->balance;
        // Example: x 2, l 1 (insertion) → one right rotation leaves both 0; x 2, l 0 → l ends -1,
        // x 1.
        if (b >= 0) {  // b == 0 arises only on removal; the height is kept then
            rotate_right(l);
            l->balance = static_cast<std::int8_t>(b == 1 ? 0 : -1);
            x->balance = static_cast<std::int8_t>(b == 1 ? 0 : 1);
            return l;
        }
        // Left-right case: q, l's right child, rises twice to the top. Its old balance c sets the
        // others: c=1 gives l 0, x -1; c=-1 gives l 1, x 0; c=0 gives both 0.
        avl_link* q = l->right;
        const std::int8_t c = q->balance;
        rotate_left(q);
        rotate_right(q);
        l->balance = static_cast<std::int8_t>(c == -1 ? 1 : 0);
        x->balance = static_cast<std::int8_t>(c == 1 ? -1 : 0);
        q->balance = 0;
        return q;
    }
    if (x->balance == -2) {
        avl_link* r = x->right;
        const std::int8_t b = r->balance;
        // Mirror of the left-heavy case: r 0 leaves r 1 and x -1; r -1 leaves both 0.
        if (b <= 0) {
            rotate_left(r);
            r->balance = static_cast<std::int8_t>(b == -1 ? 0 : 1);
            x->balance = static_cast<std::int8_t>(b == -1 ? 0 : -1);
            return r;
        }
        avl_link* q = r->left;
        const std::int8_t c = q->balance;
        rotate_right(q);
        rotate_left(q);
        r->balance = static_cast<std::int8_t>(c == 1 ? -1 : 0);
        x->balance = static_cast<std::int8_t>(c == -1 ? 1 : 0);
        q->balance = 0;
        return q;
    }
    // With a balance of -1..1 nothing rotates. In every case the answer is the subtree's new root,
    // which the caller must link in.
    return x;
}

void avl_link::swap_places(avl_link* a, avl_link* b) {
    assert(a != b);
    if (a->parent == b) {
        swap_with_parent(a, b);
        return;
    }
    if (b->parent == a) {
        swap_with_parent(b, a);
        return;
    }
    avl_link* const a_parent = a->parent;
    avl_link* const a_left = a->left;
    avl_link* const a_right = a->right;
    avl_link* const b_parent = b->parent;
    avl_link* const b_left = b->left;
    avl_link* const b_right = b->right;
    // Siblings share a parent: two replace_child calls would undo each other, because the second
    // finds the link the first just changed, so the parent's two links are exchanged instead.
    if (a_parent != nullptr && a_parent == b_parent) {
        std::swap(a_parent->left, a_parent->right);  // siblings: the parent's links cross
    } else {
        replace_child(a_parent, a, b);
        replace_child(b_parent, b, a);
    }
    // Children are reparented from the saved copies before the nodes' own links are overwritten.
    set_parent(a_left, b);
    set_parent(a_right, b);
    set_parent(b_left, a);
    set_parent(b_right, a);
    a->parent = b_parent;
    a->left = b_left;
    a->right = b_right;
    b->parent = a_parent;
    b->left = a_left;
    b->right = a_right;
}

avl_link* avl_link::leftmost(avl_link* n) {
    while (n->left != nullptr) n = n->left;
    return n;
}

avl_link* avl_link::rightmost(avl_link* n) {
    while (n->right != nullptr) n = n->right;
    return n;
}

// Without a right subtree it climbs while coming up from a right child; the first ancestor reached
// from its left is next, or null past the largest node.
avl_link* avl_link::successor(const avl_link* n) {
    if (n->right != nullptr) return leftmost(n->right);
    const avl_link* child = n;
    avl_link* up = n->parent;
    while (up != nullptr && up->right == child) {
        child = up;
        up = up->parent;
    }
    return up;
}

// Mirror of successor: null before the smallest node.
avl_link* avl_link::predecessor(const avl_link* n) {
    if (n->left != nullptr) return rightmost(n->left);
    const avl_link* child = n;
    avl_link* up = n->parent;
    while (up != nullptr && up->left == child) {
        child = up;
        up = up->parent;
    }
    return up;
}

}  // namespace orin::adt
