/*
 * Builds, queries and frees compiled grammar trees: each node keeps its children in a list of
 * cells reached from head and tail, appended one at a time, found by walking from the head and
 * released depth first.
 */
#include "grammar/grammar_node.h"

namespace orin::grammar {

grammar_node* make_grammar_node(std::uint16_t kind, const char* begin,
                                const char* end) {
    auto* node = new grammar_node;
    node->kind = kind;
    node->text_begin = begin;
    node->text_end = end;
    return node;
}

void append_child(grammar_node* parent, grammar_node* child) {
    // The new cell follows the old tail; in an empty list it also becomes the head.
    auto* cell = new child_cell{child, parent->tail, nullptr};
    if (parent->tail != nullptr) {
        parent->tail->next = cell;
    } else {
        parent->head = cell;
    }
    parent->tail = cell;
}

grammar_node* first_child(const grammar_node* node) {
    return node->head != nullptr ? node->head->value : nullptr;
}

grammar_node* last_child(const grammar_node* node) {
    return node->tail != nullptr ? node->tail->value : nullptr;
}

// Walks from the head counting down, so the cost grows with the index; an index past the last
// child answers null.
grammar_node* child_at(const grammar_node* node, std::uint64_t index) {
    for (child_cell* cell = node->head; cell != nullptr; cell = cell->next) {
        if (index == 0) {
            return cell->value;
        }
        --index;
    }
    return nullptr;
}

void free_grammar_node(grammar_node* node) {
    if (node == nullptr) {
        return;
    }
    child_cell* cell = node->head;
    // The next cell is read before the current one is deleted; children are freed recursively, so
    // the stack depth follows the tree's depth.
    while (cell != nullptr) {
        child_cell* next = cell->next;
        free_grammar_node(cell->value);
        delete cell;
        cell = next;
    }
    delete node;
}

}  // namespace orin::grammar
