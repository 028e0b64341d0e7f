#include "storage/trie_node.h"

#include <cstdint>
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

namespace {

// While clear runs, the slot through which it went down from an array holds
// the array above that one, marked in its low bit (arrays are aligned, so a
// node pointer never has it set), as the way back up.
trie_node* way_back_to(trie_node** above) {
    return reinterpret_cast<trie_node*>(reinterpret_cast<std::uintptr_t>(above) | 1u);
}

trie_node** array_above(trie_node* way_back) {
    return reinterpret_cast<trie_node**>(reinterpret_cast<std::uintptr_t>(way_back) & ~std::uintptr_t{1});
}

bool is_way_back(trie_node* slot) { return (reinterpret_cast<std::uintptr_t>(slot) & 1u) != 0; }

}  // namespace

void trie_node::clear() {
    // Depth first, allocating nothing (it also runs from destructors and
    // when memory has run out): the way back up is kept in the arrays.
    trie_node** array = std::exchange(children, nullptr);
    trie_node** above = nullptr;
    while (array != nullptr) {
        trie_node** below = nullptr;
        std::uint64_t b = 0;
        for (; b < alphabet_size && below == nullptr; ++b) {
            trie_node* node = std::exchange(array[b], nullptr);
            if (node == nullptr) continue;
            below = std::exchange(node->children, nullptr);
            delete node;
        }
        if (below != nullptr) {
            array[b - 1] = way_back_to(above);
            above = array;
            array = below;
            continue;
        }
        delete[] array;
        array = above;
        if (array == nullptr) break;
        b = 0;
        while (!is_way_back(array[b])) ++b;
        above = array_above(std::exchange(array[b], nullptr));
    }
}

}  // namespace orin::adt
