/*
 * Builds, frees and walks token trees. make_token and append_token create nodes and pass child
 * ownership to the parent; free_token and free_token_list call each other to release a whole
 * subtree; collect_tokens_by_kind walks it depth-first.
 */
#include "grammar/token.h"

namespace orin::grammar {

token* make_token(std::int16_t kind, const char* start, std::uint64_t length) {
    auto* t = new token;
    t->kind = kind;
    t->start = start;
    t->length = length;
    return t;
}

void append_token(token* parent, token* child) {
    if (parent->children == nullptr) {
        // The list is created on the first append, so a childless token keeps children null.
        parent->children = new token_list;
    }
    parent->children->push_back(child);
}

void free_token(token* t) {
    if (t == nullptr) {
        return;
    }
    free_token_list(t->children);
    delete t;
}

void free_token_list(token_list* list) {
    if (list == nullptr) {
        return;
    }
    for (std::uint64_t i = list->size; i > 0; --i) {
        free_token(list->data[i - 1]);
    }
    delete list;
}

void collect_tokens_by_kind(std::int16_t kind, const token* t,
                            orin::linked_list<const token*>& out) {
    for (std::uint64_t i = 0; i < t->child_count(); ++i) {
        const token* c = t->child(i);
        if (c->kind == kind) {
            out.push_back(c);
        }
        collect_tokens_by_kind(kind, c, out);
    }
}

}  // namespace orin::grammar
