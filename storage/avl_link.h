// The type-independent part of an ordered-tree node: the three links and the
// balance byte. Every node of every avl_tree starts with this record, so the
// shape work (rotations, rebalancing, in-order steps) is written once here
// and shared by all key/value instances; only descents and node lifetime are
// per type (see avl_tree.h).
//
// balance = height(left subtree) - height(right subtree). Between operations
// it is -1, 0 or +1; +2 and -2 exist only inside a retrace, until rebalance.
// No routine here takes a lock or allocates; callers hold the owner's lock.
#pragma once

#include <cstdint>

namespace orin::adt {

struct avl_link {
    avl_link* parent = nullptr;  // null at the top of the tree
    avl_link* left = nullptr;    // nodes before this one in in-order
    avl_link* right = nullptr;   // nodes after this one in in-order
    std::int8_t balance = 0;

    // Single rotations, called on the child that rises over its parent:
    // rotate_right on a left child, rotate_left on a right child. The former
    // parent's parent (if any) is relinked to the riser. Links only; no
    // balance changes. requires: l->parent->left == l (r->parent->right == r).
    static void rotate_right(avl_link* l);
    static void rotate_left(avl_link* r);

    // At a node whose balance is +2 or -2, performs the single or double
    // rotation, sets the balances of the moved nodes and answers the new top
    // of the subtree; any other node is left alone and answered. The tree's
    // root pointer is never written: callers re-find the top afterwards.
    static avl_link* rebalance(avl_link* x);

    // a and b exchange their places in the tree: parent, children and the
    // parent's child link; balances and anything derived from the link are
    // left to the caller. Siblings, and a node and its own child, are
    // handled. The tree's root pointer is never written. requires: a != b.
    static void swap_places(avl_link* a, avl_link* b);

    // requires: n != nullptr.
    static avl_link* leftmost(avl_link* n);
    static avl_link* rightmost(avl_link* n);

    // In-order neighbours; null past either end. requires: n != nullptr.
    static avl_link* successor(const avl_link* n);
    static avl_link* predecessor(const avl_link* n);
};

}  // namespace orin::adt
