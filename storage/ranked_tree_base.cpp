/*
 * Carries out the counted AVL tree's shape changes, which never read a key. Insertion climbs from
 * the new leaf, adding to counts and fixing balances until one rotation or an even balance ends
 * it. Removal first moves a node with children to an in-order neighbour's place, unlinks it there,
 * then retraces balances and lowers the counts up to the top. Both paths finish by setting root to
 * the topmost node, because swaps and rotations can leave it naming another node.
 */
#include "storage/ranked_tree_base.h"

#include <cassert>
#include <utility>

namespace orin::adt {

namespace {

ranked_link* up(const avl_link* n) { return ranked_link::as_ranked(n->parent); }

// Height of the subtree at n, or -1 after writing the first fault to `why`.
int checked_height(const avl_link* n, std::uint64_t& nodes, std::string& why) {
    // An empty subtree has height 0, so a leaf has height 1; -1 only signals a fault, and each
    // caller passes it straight up.
    if (n == nullptr) return 0;
    ++nodes;
    if ((n->left != nullptr && n->left->parent != n) || (n->right != nullptr && n->right->parent != n)) {
        why = "a child's parent link does not name its parent";
        return -1;
    }
    const int hl = checked_height(n->left, nodes, why);
    if (hl < 0) return -1;
    const int hr = checked_height(n->right, nodes, why);
    if (hr < 0) return -1;
    // Example: children of heights 2 and 1 require a stored balance of exactly 1.
    if (n->balance != hl - hr || n->balance < -1 || n->balance > 1) {
        why = "balance " + std::to_string(n->balance) + " against height difference " +
              std::to_string(hl - hr);
        return -1;
    }
    const auto* r = static_cast<const ranked_link*>(n);
    const std::uint64_t want = ranked_link::count_of(n->left) + ranked_link::count_of(n->right) + 1;
    if (r->subtree_count != want) {
        why = "subtree count " + std::to_string(r->subtree_count) + " but " + std::to_string(want) +
              " nodes below";
        return -1;
    }
    return 1 + (hl > hr ? hl : hr);
}

}  // namespace

ranked_link* ranked_rebalance(ranked_link* n) {
    if (n->balance != 2 && n->balance != -2) return n;
    ranked_link* top = ranked_link::as_ranked(avl_link::rebalance(n));
    // The moved nodes are top's children (one of them unchanged after a
    // single rotation); they are recounted first, top last.
    ranked_link::as_ranked(top->left)->recount();
    ranked_link::as_ranked(top->right)->recount();
    top->recount();
    return top;
}

void ranked_tree_base::retrace_insert(ranked_link* n) {
    avl_link* c = n;
    ranked_link* s = up(n);
    assert(s != nullptr);
    for (;;) {
        ++s->subtree_count;
        // d is +1 when the climb came up from s's left side, matching balance = left height -
        // right height.
        const std::int8_t d = s->left == c ? 1 : -1;
        if (s->balance == 0) {
            s->balance = d;  // s's subtree grew one level
            if (s->parent == nullptr) break;
            c = s;
            s = up(s);
            continue;
        }
        // A balance already leaning toward d becomes 2d and needs the rotation below; one leaning
        // the other way evens out to 0 with the height unchanged, so the climb stops either way.
        s->balance = static_cast<std::int8_t>(s->balance == d ? 2 * d : 0);
        break;
    }
    // After an insertion rotation the subtree is back to its old height, so only counts change
    // above it. top's count was recomputed from its children, so only the ancestors the first loop
    // never reached are incremented.
    ranked_link* top = ranked_rebalance(s);
    while (top->parent != nullptr) {
        top = up(top);
        ++top->subtree_count;
    }
    root = top;
}

void ranked_tree_base::swap_nodes(ranked_link* a, ranked_link* b) {
    std::swap(a->balance, b->balance);
    std::swap(a->subtree_count, b->subtree_count);
    avl_link::swap_places(a, b);
}

std::uint64_t ranked_tree_base::position_of(const ranked_link* n) {
    std::uint64_t pos = ranked_link::count_of(n->left);
    const avl_link* child = n;
    for (const avl_link* p = n->parent; p != nullptr; child = p, p = p->parent) {
        if (p->right == child) pos += ranked_link::count_of(p->left) + 1;
    }
    return pos;
}

void ranked_tree_base::detach_node(ranked_link* p) {
    assert(root != nullptr);
    if (p->left != nullptr || p->right != nullptr) {
        // Choosing the side by balance always finds a child: a lone right child means balance -1
        // and a lone left child +1. The leftmost or rightmost node found has at most one child, so
        // p can leave from its place after the swap.
        avl_link* m = p->balance < 0 ? avl_link::leftmost(p->right) : avl_link::rightmost(p->left);
        swap_nodes(ranked_link::as_ranked(m), p);
    }
    ranked_link* const s = remove_leaf(p);
    if (s != nullptr) retrace_erase(s);
}

ranked_link* ranked_tree_base::remove_leaf(ranked_link* p) {
    ranked_link* const parent = up(p);
    if (p->left == nullptr && p->right == nullptr) {
        if (parent == nullptr) {
            root = nullptr;
            return nullptr;
        }
        if (root == p) root = parent;  // never leave root naming a detached node
        if (parent->left == p) {
            parent->left = nullptr;
            // p had height 1, so a missing right side means the parent leaned left by 1 and is now
            // even; otherwise the left side lost a level.
            parent->balance = static_cast<std::int8_t>(parent->right == nullptr ? 0 : parent->balance - 1);
        } else {
            parent->right = nullptr;
            parent->balance = static_cast<std::int8_t>(parent->left == nullptr ? 0 : parent->balance + 1);
        }
        --parent->subtree_count;
        p->parent = nullptr;
        return parent;
    }

    // One child c, a leaf by the balance rule: c takes p's place (with p's
    // count), p hangs below it as a leaf and is cut off.
    ranked_link* const c = ranked_link::as_ranked(p->left != nullptr ? p->left : p->right);
    // Zeroing p's balance lets c inherit 0 through the swap, which is correct once p is cut off
    // and c has no children.
    p->balance = 0;
    swap_nodes(c, p);
    if (root == p) root = c;
    if (c->left == p) {
        c->left = nullptr;
    } else {
        c->right = nullptr;
    }
    p->parent = nullptr;
    --c->subtree_count;
    ranked_link* const q = up(c);
    if (q == nullptr) {
        root = c;  // p stood at a neighbour's former place, never the top; kept sound anyway
        return c;
    }
    // q's child subtree dropped from height 2 to 1, so q's balance moves away from that side.
    q->balance = static_cast<std::int8_t>(q->left == c ? q->balance - 1 : q->balance + 1);
    --q->subtree_count;
    return q;
}

void ranked_tree_base::retrace_erase(ranked_link* s) {
    // A balance of +1 or -1 means s was even before and kept its height, so only the counts above
    // change.
    if (s->balance == 1 || s->balance == -1) {
        climb_erase(s);
        return;
    }
    if (s->balance == 2 || s->balance == -2) {
        s = ranked_rebalance(s);
        if (s->balance != 0) {  // the taller side's child was even: the height held
            climb_erase(s);
            return;
        }
    }
    for (;;) {  // s's subtree is one level lower than before
        ranked_link* const p = up(s);
        if (p == nullptr) break;
        --p->subtree_count;
        // Example: p leaning right (-1) with s as its shortened left child gives from_left = 1, so
        // p becomes -2 and is rotated.
        const std::int8_t from_left = p->left == s ? 1 : -1;
        if (p->balance == 0) {
            p->balance = static_cast<std::int8_t>(-from_left);
            s = p;
            break;
        }
        if (p->balance == from_left) {
            p->balance = 0;
            s = p;
            continue;
        }
        p->balance = static_cast<std::int8_t>(-2 * from_left);
        s = ranked_rebalance(p);
        // A rotated top that is not even kept the subtree's height, so no balance above it
        // changes.
        if (s->balance != 0) break;
    }
    climb_erase(s);
}

void ranked_tree_base::climb_erase(ranked_link* x) {
    while (x->parent != nullptr) {
        x = up(x);
        --x->subtree_count;
    }
    root = x;
}

std::string ranked_tree_base::check_shape(std::uint64_t& nodes) const {
    nodes = 0;
    if (root == nullptr) return {};
    if (root->parent != nullptr) return "root has a parent";
    std::string why;
    checked_height(root, nodes, why);
    return why;
}

}  // namespace orin::adt
