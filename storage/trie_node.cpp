#include "storage/trie_node.h"

#include <utility>

namespace orin::adt {

namespace {

bool in_alphabet(const std::uint8_t* key, std::uint64_t n) {
    for (std::uint64_t i = 0; i < n; ++i) {
        if (key[i] >= trie_node::alphabet_size) return false;
    }
    return true;
}

// The other case of an ASCII letter, or b itself for any other byte.
std::uint8_t other_case(std::uint8_t b) {
    if (b >= 'a' && b <= 'z') return static_cast<std::uint8_t>(b - 0x20);
    if (b >= 'A' && b <= 'Z') return static_cast<std::uint8_t>(b + 0x20);
    return b;
}

const trie_node* end_marked(const trie_node* node) { return node != nullptr && node->is_end ? node : nullptr; }

}  // namespace

bool trie_node::insert(const std::uint8_t* key, std::uint64_t n) {
    if (n == 0 || !in_alphabet(key, n)) return false;
    trie_node* node = this;
    for (std::uint64_t i = 0; i < n; ++i) {
        if (node->children == nullptr) node->children = new trie_node*[alphabet_size]();
        trie_node*& slot = node->children[key[i]];
        if (slot == nullptr) slot = new trie_node();
        node = slot;
    }
    if (node->is_end) return false;
    node->is_end = true;
    return true;
}

const trie_node* trie_node::find(const std::uint8_t* key, std::uint64_t n) const {
    if (n == 0 || !in_alphabet(key, n)) return nullptr;
    const trie_node* node = this;
    for (std::uint64_t i = 0; i < n && node != nullptr; ++i) node = node->child(key[i]);
    return end_marked(node);
}

const trie_node* trie_node::find_any_case(const std::uint8_t* key, std::uint64_t n) const {
    if (n == 0 || !in_alphabet(key, n)) return nullptr;
    // A depth-first search that backtracks: frame i matches key[i] below
    // its node, first through the key's own byte, then (after that subtree
    // failed) through the byte's other case.
    struct frame {
        const trie_node* node;
        int tried;  // 0: nothing yet, 1: the exact byte, 2: both cases
    };
    std::vector<frame> stack;
    stack.push_back({this, 0});
    while (!stack.empty()) {
        frame& top = stack.back();
        const std::uint64_t i = stack.size() - 1;
        const std::uint8_t exact = key[i];
        const std::uint8_t folded = other_case(exact);
        if (i + 1 == n) {
            if (const trie_node* hit = end_marked(top.node->child(exact))) return hit;
            if (folded != exact) {
                if (const trie_node* hit = end_marked(top.node->child(folded))) return hit;
            }
            stack.pop_back();
            continue;
        }
        const trie_node* next = nullptr;
        if (top.tried == 0) {
            top.tried = 1;
            next = top.node->child(exact);
        }
        if (next == nullptr && top.tried == 1) {
            top.tried = 2;
            if (folded != exact) next = top.node->child(folded);
        }
        if (next == nullptr) {
            stack.pop_back();
            continue;
        }
        stack.push_back({next, 0});
    }
    return nullptr;
}

void trie_node::clear() {
    // Child arrays still to free; a node is freed only after its array was
    // taken from it, so no destructor ever recurses.
    std::vector<trie_node**> arrays;
    if (children != nullptr) arrays.push_back(std::exchange(children, nullptr));
    while (!arrays.empty()) {
        trie_node** array = arrays.back();
        arrays.pop_back();
        for (std::uint64_t b = 0; b < alphabet_size; ++b) {
            trie_node* node = array[b];
            if (node == nullptr) continue;
            if (node->children != nullptr) arrays.push_back(std::exchange(node->children, nullptr));
            delete node;
        }
        delete[] array;
    }
}

}  // namespace orin::adt
