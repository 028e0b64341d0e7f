#include "storage/avl_link.h"

#include <cassert>

namespace orin::adt {

namespace {

// Points the link of `parent` that named `old_child` at `new_child`.
void replace_child(avl_link* parent, const avl_link* old_child, avl_link* new_child) {
    if (parent == nullptr) return;
    if (parent->left == old_child) {
        parent->left = new_child;
    } else {
        parent->right = new_child;
    }
}

}  // namespace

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
        if (b >= 0) {  // b == 0 arises only on removal; the height is kept then
            rotate_right(l);
            l->balance = static_cast<std::int8_t>(b == 1 ? 0 : -1);
            x->balance = static_cast<std::int8_t>(b == 1 ? 0 : 1);
            return l;
        }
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
    return x;
}

avl_link* avl_link::leftmost(avl_link* n) {
    while (n->left != nullptr) n = n->left;
    return n;
}

avl_link* avl_link::rightmost(avl_link* n) {
    while (n->right != nullptr) n = n->right;
    return n;
}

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
