// Test helper: prints a tree's shape with its balances as
//   node := label/balance  |  label/balance(left,right)   ("." = no child)
// so a test can pin the exact shape the AVL rules must produce.
#pragma once

#include <string>

#include "storage/avl_link.h"

namespace vyr_test {

template <class Node, class Label>
std::string avl_shape(const Node* n, Label label) {
    if (n == nullptr) return ".";
    std::string out = label(*n) + "/" + std::to_string(n->balance);
    if (n->left == nullptr && n->right == nullptr) return out;
    return out + "(" + avl_shape(static_cast<const Node*>(n->left), label) + "," +
           avl_shape(static_cast<const Node*>(n->right), label) + ")";
}

// Shape labelled by the keys.
template <class Tree>
std::string key_shape(const Tree& tree) {
    using node = typename Tree::node_type;
    return avl_shape(static_cast<const node*>(tree.top()),
                     [](const node& n) { return std::to_string(n.key); });
}

}  // namespace vyr_test
