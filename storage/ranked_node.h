// ranked_node<K>: one element of the counted tree: the links, balance and
// subtree count of ranked_link followed by the key, held inline in one slot
// of the tree's node store. A node owns
// its key (a string key owns its buffer). Nodes are never copied or moved:
// removal and rotation relink them, so a node pointer designates the same
// element for as long as the element is stored.
#pragma once

#include "storage/ranked_tree_base.h"

namespace orin::adt {

template <class K>
struct ranked_node : ranked_link {
    K key;

    explicit ranked_node(const K& k) : key(k) {}
    ranked_node(const ranked_node&) = delete;
    ranked_node& operator=(const ranked_node&) = delete;

    static ranked_node* cast(avl_link* n) { return static_cast<ranked_node*>(n); }
    static const ranked_node* cast(const avl_link* n) { return static_cast<const ranked_node*>(n); }

    ranked_node* left_child() const { return cast(left); }
    ranked_node* right_child() const { return cast(right); }

    // In-order neighbours; null past either end.
    ranked_node* next() const { return cast(avl_link::successor(this)); }
    ranked_node* prev() const { return cast(avl_link::predecessor(this)); }

    // Runs the destructors of the subtree at n post-order (left, right, then
    // the node, freeing its key's buffer); the nodes' memory stays with the
    // tree's store. Recursion depth is the subtree's height. requires: n != nullptr.
    static void destroy_subtree(ranked_node* n) {
        if (n->left != nullptr) destroy_subtree(n->left_child());
        if (n->right != nullptr) destroy_subtree(n->right_child());
        n->~ranked_node();
    }

    // Appends the nodes of n's subtree in ascending order while the countdown
    // lasts: left subtree, the node, then (if the countdown is not 0, after
    // lowering it) the right subtree. A countdown of c appends c + 1 nodes
    // when the subtree holds more. false: stopped on the countdown.
    // requires: n != nullptr.
    template <class Out>
    static bool walk_asc(ranked_node* n, std::uint64_t& countdown, Out& out) {
        if (n->left != nullptr && !walk_asc(n->left_child(), countdown, out)) return false;
        out.push_back(n);
        if (countdown == 0) return false;
        --countdown;
        return n->right == nullptr || walk_asc(n->right_child(), countdown, out);
    }

    // The mirror of walk_asc: right subtree, node, left subtree (descending).
    template <class Out>
    static bool walk_desc(ranked_node* n, std::uint64_t& countdown, Out& out) {
        if (n->right != nullptr && !walk_desc(n->right_child(), countdown, out)) return false;
        out.push_back(n);
        if (countdown == 0) return false;
        --countdown;
        return n->left == nullptr || walk_desc(n->left_child(), countdown, out);
    }
};

}  // namespace orin::adt
