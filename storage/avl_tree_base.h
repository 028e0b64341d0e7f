// The type-independent half of avl_tree: the {root, count} record and every
// routine that changes the tree's shape without looking at a key: node swap,
// leaf unlinking, removal with its height retrace, the insertion retrace and
// the re-finding of the top. Shared by all key/value instances.
//
// Removal relinks nodes and never moves a key or value to another node, so a
// pointer to any node other than the erased one stays valid across an erase.
// `count` is maintained by the outermost operations only (avl_tree::insert,
// avl_tree::erase_next and avl_tree::clear); everything here leaves it alone.
// No lock is taken: callers hold the owning container's lock (exclusive for
// changes). Not copyable; the derived tree owns the nodes.
#pragma once

#include <cstdint>
#include <string>

#include "storage/avl_link.h"

namespace orin::adt {

struct avl_tree_base {
    avl_link* root = nullptr;   // top node; null when empty (see the note at re-find)
    std::uint64_t count = 0;    // number of elements, kept by the callers

    avl_tree_base() = default;
    avl_tree_base(const avl_tree_base&) = delete;
    avl_tree_base& operator=(const avl_tree_base&) = delete;

    bool is_empty() const { return root == nullptr; }

    // Exchanges the places (all links) and the balances of two nodes; keys
    // and values stay in their nodes. Both addresses are read from the
    // references before any link is written, so a reference may be a link
    // inside one of the two nodes. Neither root nor count changes.
    // requires: a != b, and they are not siblings.
    void swap_nodes(avl_link*& a, avl_link*& b);

    // Unlinks a node that has at most one child (it no longer belongs to the
    // tree afterwards, and the caller frees it) and answers the node where the
    // height retrace starts, its balance already adjusted; null when the tree
    // became empty. Moves `root` off the node when it named it.
    // requires: p has at most one child; if it has one, p has a parent.
    avl_link* unlink_leaf(avl_link* p);

    // Removes p from the shape: swaps it with its in-order neighbour when it
    // has a child (the successor when its balance is -1, else the
    // predecessor), unlinks it, retraces the heights with rotations and
    // re-finds the top. p is detached, not freed. requires: p is in the tree.
    void detach_node(avl_link* p);

    // Retrace after hanging the new leaf n (whose parent is not null) into the
    // tree: corrects the balances upward, rotates once where a balance
    // reached +2 or -2, and re-finds the top by climbing from the node that
    // `root` still names (the top before the insertion).
    void retrace_insert(avl_link* n);

    // Describes the first broken shape invariant (parent links, balance equal
    // to the true height difference and within -1..1, root without parent),
    // or answers an empty string. Stores the number of nodes in `nodes`.
    std::string check_shape(std::uint64_t& nodes) const;

protected:
    ~avl_tree_base() = default;

private:
    void retrace_erase(avl_link* s);
    void refind_root();
};

}  // namespace orin::adt
