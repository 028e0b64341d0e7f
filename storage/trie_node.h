// trie_node: one node of a 128-way prefix tree of words. A word is a byte
// string of length 1 or more whose bytes are all below 128; entry b of a
// node's child array leads to the node of its prefix extended by byte b.
// A node owns its child array (made, all null, when the first word passes
// below it) and, through it, every node below. is_end marks the node that
// ends a stored word.
// Every walk here is a loop, never one call per byte, so words of any
// length are stored, found, listed and cleared without exhausting the call
// stack. No byte of 128 or more is ever used as
// an index. Not copyable. Thread safety: none; the trie container's lock
// guards it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orin::adt {

struct trie_node {
    static constexpr std::uint64_t alphabet_size = 128;

    bool is_end = false;
    trie_node** children = nullptr;  // owned array of alphabet_size entries, or null

    trie_node() = default;
    trie_node(const trie_node&) = delete;
    trie_node& operator=(const trie_node&) = delete;
    ~trie_node() { clear(); }

    // Stores the n-byte word below this node. false: n == 0, a byte is 128
    // or more (checked before any change), or the word is stored already.
    // std::bad_alloc may leave new unmarked nodes on the word's path, but
    // the word is then not stored.
    bool insert(const std::uint8_t* key, std::uint64_t n);

    // The node that ends the stored word equal to the n key bytes, or null
    // (also for n == 0 and for a key with a byte of 128 or more). The node
    // lives until the next clear.
    const trie_node* find(const std::uint8_t* key, std::uint64_t n) const;

    // As find, but each ASCII letter of the key also matches its other
    // case. At every level the key's own byte is tried first, so an exact
    // match wins over a case variant; only the 52 ASCII letters fold.
    const trie_node* find_any_case(const std::uint8_t* key, std::uint64_t n) const;

    // Calls visit(const std::string& word) for every stored word below this
    // node in ascending unsigned byte order, a word before its extensions.
    // The word reference is valid only during the call.
    template <typename Visit>
    void for_each_word(Visit&& visit) const;

    // Frees every node below this one and the child array; this node
    // itself stays (its is_end unchanged). Allocates nothing, so it cannot
    // fail when memory has run out.
    void clear();

    // The child at byte b, or null. requires: b < alphabet_size.
    trie_node* child(std::uint64_t b) const { return children == nullptr ? nullptr : children[b]; }
};

template <typename Visit>
void trie_node::for_each_word(Visit&& visit) const {
    // Each frame is a node and the next child index to visit; the prefix
    // holds one byte per frame below the first.
    struct frame {
        const trie_node* node;
        std::uint64_t next_child;
    };
    std::vector<frame> stack;
    std::string prefix;
    if (is_end) visit(prefix);
    stack.push_back({this, 0});
    while (!stack.empty()) {
        frame& top = stack.back();
        const trie_node* below = nullptr;
        while (top.next_child < alphabet_size && below == nullptr) below = top.node->child(top.next_child++);
        if (below == nullptr) {
            stack.pop_back();
            if (!prefix.empty()) prefix.pop_back();
            continue;
        }
        prefix.push_back(static_cast<char>(top.next_child - 1));
        if (below->is_end) visit(static_cast<const std::string&>(prefix));
        stack.push_back({below, 0});
    }
}

}  // namespace orin::adt
