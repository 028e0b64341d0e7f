// Compiled grammar tree: one `grammar_node` per construct of a grammar text.
//
// A node owns its children (a doubly linked list of node pointers with only a
// head and a tail) and points into the grammar text for its own bytes, so the
// text must outlive the tree.  Literals, sets, names and counts are read from
// the text at match time.  After linking, rule references carry
// 1024 + rule id (a rule) or 2048 + rule id (a terminal callback) as kind.
#pragma once

#include <cstdint>

#include "core/linked_list.h"


namespace orin::grammar {

// The notation's own names for the node kinds (0 to 32; 31 has no name).
enum node_kind : std::uint16_t {
    kind_syntax = 0,
    kind_rule = 1,
    kind_alternation = 2,
    kind_concatenation = 3,
    kind_meta_definition = 4,
    kind_group = 5,
    kind_option = 6,
    kind_repeat = 7,
    kind_terminal_string = 8,
    kind_except_terminal_string = 9,
    kind_sort_string = 10,
    kind_quote_string = 11,
    kind_dquote_string = 12,
    kind_range_string = 13,
    kind_any_char = 14,
    kind_digit_hex = 15,
    kind_integer_dec = 16,
    kind_integer_hex = 17,
    kind_integer = 18,
    kind_identifier = 19,
    kind_whitespace = 27,
    kind_comment = 28,
    kind_multiline_comment = 29,
    kind_unuse_string = 30,
    kind_repeat_one_or_more = 32,
    kind_rule_reference = 1024,
    kind_callback_reference = 2048,
};

struct grammar_node;

// Children list: core list nodes, held by head and tail only (no count).
using child_cell = orin::list_node<grammar_node*>;

struct grammar_node {
    std::uint16_t kind = 0;
    const char* text_begin = nullptr;  // first byte of the text compiled from
    const char* text_end = nullptr;    // one past its last byte
    child_cell* head = nullptr;
    child_cell* tail = nullptr;

    std::uint64_t text_length() const {
        return static_cast<std::uint64_t>(text_end - text_begin);
    }
};

// A new childless node of `kind` spanning [begin, end).
grammar_node* make_grammar_node(std::uint16_t kind, const char* begin,
                                const char* end);

// Appends `child` (ownership passes to `parent`) after the last child.
void append_child(grammar_node* parent, grammar_node* child);

// First and last child, or null for a leaf; the i-th child (0-based) or null.
grammar_node* first_child(const grammar_node* node);
grammar_node* last_child(const grammar_node* node);
grammar_node* child_at(const grammar_node* node, std::uint64_t index);

// Frees the children depth-first, their list cells, then the node itself.
// A null node is ignored.
void free_grammar_node(grammar_node* node);

}  // namespace orin::grammar
