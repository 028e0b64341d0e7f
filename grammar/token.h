// Match results: a tree of tokens pointing into the matched input text.
//
// Kind 0 is anonymous (a structure its parent flattens), kind 1 a terminal
// (literal, set, range, any character, except form), rule id + 2 a rule
// token or a token answered by a terminal callback.  A token owns its
// children; the input text must outlive the tree.
#pragma once

#include <cstdint>

#include "core/linked_list.h"
#include "core/xvector.h"

namespace orin::grammar {

struct token;

// Children in text order; grows to 2n like every xvector.
using token_list = orin::xvector<token*>;

constexpr std::int16_t token_anonymous = 0;
constexpr std::int16_t token_terminal = 1;

struct token {
    std::int16_t kind = token_anonymous;
    const char* start = nullptr;   // first byte of the match
    std::uint64_t length = 0;      // bytes matched
    token_list* children = nullptr;  // owned; null for a childless token

    std::uint64_t child_count() const { return children == nullptr ? 0 : children->size; }
    token* child(std::uint64_t i) const { return children->data[i]; }
    const char* end() const { return start + length; }
};

// A new childless token.
token* make_token(std::int16_t kind, const char* start, std::uint64_t length);

// Appends `child` (ownership passes to `parent`).
void append_token(token* parent, token* child);

// Frees the token's children (through free_token_list) and the token; null
// is ignored.
void free_token(token* t);

// Frees every token of the list, last first, then the list itself.
void free_token_list(token_list* list);

// Appends to `out`, in pre-order, every descendant of `t` (not `t` itself)
// whose kind is `kind`; matching tokens are descended into as well.  The
// pointers stay owned by the tree.
void collect_tokens_by_kind(std::int16_t kind, const token* t, orin::linked_list<const token*>& out);

}  // namespace orin::grammar
