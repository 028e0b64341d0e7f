#include "storage/avl_tree_base.h"

#include <cassert>
#include <utility>

namespace orin::adt {

namespace {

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
    assert(a->parent == nullptr || a->parent != b->parent);
    std::swap(a->balance, b->balance);
    avl_link::swap_places(a, b);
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
