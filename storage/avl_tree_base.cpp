#include "storage/avl_tree_base.h"

#include <cassert>
#include <utility>

namespace orin::adt {

namespace {

void replace_child(avl_link* parent, const avl_link* old_child, avl_link* new_child) {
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

// Swap of a child c with its own parent p: c takes p's place, p hangs on the
// side where c hung, and each takes over the other's remaining children.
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

// Height of the subtree at n, or -1 after writing the first fault to `why`.
int checked_height(const avl_link* n, std::uint64_t& nodes, std::string& why) {
    if (n == nullptr) return 0;
    ++nodes;
    if (n->left != nullptr && n->left->parent != n) {
        why = "left child's parent link does not name its parent";
        return -1;
    }
    if (n->right != nullptr && n->right->parent != n) {
        why = "right child's parent link does not name its parent";
        return -1;
    }
    const int hl = checked_height(n->left, nodes, why);
    if (hl < 0) return -1;
    const int hr = checked_height(n->right, nodes, why);
    if (hr < 0) return -1;
    if (n->balance != hl - hr) {
        why = "balance " + std::to_string(n->balance) + " differs from height difference " +
              std::to_string(hl - hr);
        return -1;
    }
    if (n->balance < -1 || n->balance > 1) {
        why = "balance " + std::to_string(n->balance) + " outside -1..1";
        return -1;
    }
    return 1 + (hl > hr ? hl : hr);
}

}  // namespace

void avl_tree_base::swap_nodes(avl_link*& a_ref, avl_link*& b_ref) {
    avl_link* const a = a_ref;
    avl_link* const b = b_ref;
    assert(a != b);
    std::swap(a->balance, b->balance);
    if (a->parent == b) {
        swap_with_parent(a, b);
        return;
    }
    if (b->parent == a) {
        swap_with_parent(b, a);
        return;
    }
    assert(a->parent == nullptr || a->parent != b->parent);
    avl_link* const a_parent = a->parent;
    avl_link* const a_left = a->left;
    avl_link* const a_right = a->right;
    avl_link* const b_parent = b->parent;
    avl_link* const b_left = b->left;
    avl_link* const b_right = b->right;

    replace_child(a_parent, a, b);
    replace_child(b_parent, b, a);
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

avl_link* avl_tree_base::unlink_leaf(avl_link* p) {
    avl_link* const up = p->parent;
    if (p->left == nullptr && p->right == nullptr) {
        if (up == nullptr) {
            root = nullptr;
            return nullptr;
        }
        if (root == p) root = up;
        if (up->left == p) {
            up->left = nullptr;
            up->balance = static_cast<std::int8_t>(up->right == nullptr ? 0 : up->balance - 1);
        } else {
            up->right = nullptr;
            up->balance = static_cast<std::int8_t>(up->left == nullptr ? 0 : up->balance + 1);
        }
        p->parent = nullptr;
        return up;
    }

    // One child c, a leaf by the balance invariant: c takes p's place.
    avl_link* c = p->left != nullptr ? p->left : p->right;
    avl_link* pp = p;
    p->balance = 0;
    swap_nodes(c, pp);
    if (root == p) root = c;
    if (c->left == p) {
        c->left = nullptr;
    } else {
        c->right = nullptr;
    }
    p->parent = nullptr;
    avl_link* const g = c->parent;
    if (g == nullptr) return c;  // p was the top: c is the whole tree now
    g->balance = static_cast<std::int8_t>(g->left == c ? g->balance - 1 : g->balance + 1);
    return g;
}

void avl_tree_base::detach_node(avl_link* p) {
    assert(root != nullptr);
    if (p->left != nullptr || p->right != nullptr) {
        avl_link* n = p->balance == -1 ? avl_link::leftmost(p->right)
                                       : avl_link::rightmost(p->left);
        avl_link* pp = p;
        swap_nodes(n, pp);
    }
    avl_link* const s = unlink_leaf(p);
    if (s == nullptr) return;
    retrace_erase(s);
    refind_root();
}

// Walks up from s, whose subtree may have lost one level, until a height holds.
void avl_tree_base::retrace_erase(avl_link* s) {
    if (s->balance == 1 || s->balance == -1) return;
    if (s->balance == 2 || s->balance == -2) {
        s = avl_link::rebalance(s);
        if (s->balance != 0) return;  // the child was even: the height held
    }
    for (;;) {
        avl_link* const n = s->parent;
        if (n == nullptr) return;
        const bool from_left = n->left == s;
        if (n->balance == 0) {
            n->balance = static_cast<std::int8_t>(from_left ? -1 : 1);
            return;
        }
        if ((from_left && n->balance == 1) || (!from_left && n->balance == -1)) {
            n->balance = 0;
            s = n;
            continue;
        }
        n->balance = static_cast<std::int8_t>(from_left ? -2 : 2);
        s = avl_link::rebalance(n);
        if (s->balance != 0) return;
    }
}

void avl_tree_base::retrace_insert(avl_link* n) {
    avl_link* p = n->parent;
    assert(p != nullptr);
    if (p->balance != 0) {
        p->balance = 0;  // the new leaf evened out p; its height held
    } else {
        avl_link* c = n;
        for (;;) {
            const std::int8_t d = p->left == c ? 1 : -1;
            if (p->balance == 0) {
                p->balance = d;
                if (p->parent == nullptr) break;
                c = p;
                p = p->parent;
                continue;
            }
            p->balance = static_cast<std::int8_t>(p->balance == d ? 2 * d : 0);
            break;
        }
        avl_link::rebalance(p);
    }
    refind_root();
}

// The root pointer may name a node below the top after a swap or a rotation;
// it always names a live node, so climbing from it finds the top.
void avl_tree_base::refind_root() {
    avl_link* r = root;
    while (r->parent != nullptr) r = r->parent;
    root = r;
}

std::string avl_tree_base::check_shape(std::uint64_t& nodes) const {
    nodes = 0;
    if (root == nullptr) return {};
    if (root->parent != nullptr) return "root has a parent";
    std::string why;
    checked_height(root, nodes, why);
    return why;
}

}  // namespace orin::adt
