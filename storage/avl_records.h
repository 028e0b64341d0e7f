// Records of the ordered tree: the node (links and balance first, then the
// key, then the value, all in one slot of the tree's node store), the item a
// caller hands to an insertion, and the entry a node is built from.
//
// A node owns its key and value (a string key or value has a buffer of its
// own; no two nodes share one). Nodes are neither copied nor moved: removal
// and rotation relink them, so a node pointer designates the same element
// for as long as the element is stored.
#pragma once

#include <cstdint>

#include "storage/avl_link.h"

namespace orin::adt {

// Value type of the trees that store keys only (sets, the name indexes).
struct avl_none {
    friend bool operator==(avl_none, avl_none) { return true; }
};

// The key half of a node. Descents read only links and keys, so they are
// written over this record and shared by every value type of a key type.
template <class K>
struct avl_key_node : avl_link {
    K key;

    explicit avl_key_node(const K& k) : key(k) {}
    avl_key_node(const avl_key_node&) = delete;
    avl_key_node& operator=(const avl_key_node&) = delete;
};

// {key, value}: what callers insert; searches may use one as a probe.
template <class K, class V>
struct avl_item {
    K key;
    [[no_unique_address]] V value;
};

// A node's content without its links: what node construction receives.
template <class K, class V>
struct avl_entry {
    K key;
    [[no_unique_address]] V value;
    std::int8_t balance = 0;
};

template <class K, class V>
struct avl_node : avl_key_node<K> {
    [[no_unique_address]] V value;

    // Null links, copies of the entry's key and value, the entry's balance.
    explicit avl_node(const avl_entry<K, V>& e) : avl_key_node<K>(e.key), value(e.value) {
        this->balance = e.balance;
    }
    // Null links, copies of key and value, balance 0.
    avl_node(const K& k, const V& v) : avl_key_node<K>(k), value(v) {}

    // Runs the destructors of the subtree at n (post-order, left before
    // right), freeing the buffers of its keys and values; the nodes' memory
    // stays with the tree's store. requires: n != nullptr.
    static void destroy_subtree(avl_node* n) {
        if (n->left != nullptr) destroy_subtree(static_cast<avl_node*>(n->left));
        if (n->right != nullptr) destroy_subtree(static_cast<avl_node*>(n->right));
        n->~avl_node();
    }

    // In-order neighbours; null past either end.
    avl_node* next() const { return static_cast<avl_node*>(avl_link::successor(this)); }
    avl_node* prev() const { return static_cast<avl_node*>(avl_link::predecessor(this)); }
};

}  // namespace orin::adt
