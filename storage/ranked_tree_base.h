// The type-independent half of the counted tree (ranked_avl_tree.h): its
// link record, which adds a subtree count to the ordered tree's links, and
// every routine that changes the shape without looking at a key: the
// insertion retrace, node swaps, removal at a place with at most one child,
// the removal retrace, and the position (rank) of a node.
//
// Invariants whenever no routine here is running:
//   subtree_count = left's count + right's count + 1 (absent child 0);
//   balance = height(left) - height(right), within -1..1;
//   parent links agree with child links and `root` has no parent.
// Removal relinks nodes and never moves a key: every node other than the
// removed one keeps its address, so collected node pointers stay valid.
// No lock is taken and nothing is allocated; the owner's lock guards it.
// Not copyable: the derived tree owns the nodes.
#pragma once

#include <cstdint>
#include <string>

#include "storage/avl_link.h"

namespace orin::adt {

struct ranked_link : avl_link {
    std::uint64_t subtree_count = 1;  // nodes of the subtree rooted here, itself included

    static std::uint64_t count_of(const avl_link* n) {
        return n == nullptr ? 0 : static_cast<const ranked_link*>(n)->subtree_count;
    }
    // Recomputes this node's count from its children.
    void recount() { subtree_count = count_of(left) + count_of(right) + 1; }

    static ranked_link* as_ranked(avl_link* n) { return static_cast<ranked_link*>(n); }
};

struct ranked_tree_base {
    ranked_link* root = nullptr;  // top node; null when the tree is empty

    ranked_tree_base() = default;
    ranked_tree_base(const ranked_tree_base&) = delete;
    ranked_tree_base& operator=(const ranked_tree_base&) = delete;

    bool is_empty() const { return root == nullptr; }
    // Number of elements: the root's subtree count.
    std::uint64_t size() const { return ranked_link::count_of(root); }

    // After the new leaf n (whose parent is not null) was hung in: adds 1 to
    // the count of every ancestor, corrects balances upward until a subtree
    // keeps its height, rotates once where a balance reached +2 or -2, and
    // re-finds the top.
    void retrace_insert(ranked_link* n);

    // Takes p out of the shape without freeing it: a node with a child first
    // swaps places with its in-order neighbour (the successor when p leans
    // right, else the predecessor), then leaves the tree at a place with at
    // most one child; counts and balances are retraced up to the root.
    // requires: p is a node of this tree.
    void detach_node(ranked_link* p);

    // a and b exchange their places (links, balance and count); each keeps
    // its key. root is not rewritten. requires: a != b.
    static void swap_nodes(ranked_link* a, ranked_link* b);

    // 0-based in-order position of n: its left count plus, for every
    // ancestor reached from a right child, that ancestor's left count + 1.
    static std::uint64_t position_of(const ranked_link* n);

    // Describes the first broken invariant (links, balances, counts), or
    // answers an empty string; stores the number of nodes in `nodes`.
    std::string check_shape(std::uint64_t& nodes) const;

protected:
    ~ranked_tree_base() = default;

private:
    // Unlinks p, which has at most one child, and answers the node where the
    // removal retrace starts (its balance and count already adjusted); null
    // when p was the only node.
    ranked_link* remove_leaf(ranked_link* p);
    void retrace_erase(ranked_link* s);
    // Subtracts 1 from the count of every strict ancestor of x; the top
    // becomes root.
    void climb_erase(ranked_link* x);
};

// Rotates at n when its balance is +2 or -2 and recounts the moved nodes;
// answers the top of the subtree (n itself when nothing rotated).
ranked_link* ranked_rebalance(ranked_link* n);

}  // namespace orin::adt
