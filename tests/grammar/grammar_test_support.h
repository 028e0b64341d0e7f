// Helpers of the grammar tests: a compiled and linked grammar held for one
// test, and compact text renderings of node and token trees.
//
// Token rendering: kind ":" matched bytes, then the children in parentheses,
// e.g. "0:xz(1:x 1:z)".  Node rendering: kind, then the children in
// parentheses, e.g. "1(19 2(3(11)))".
#pragma once

#include <cstdint>
#include <string>

#include "grammar/grammar_linker.h"
#include "grammar/grammar_matcher.h"
#include "grammar/grammar_node.h"
#include "grammar/rule_table.h"
#include "grammar/token.h"

namespace vyr_test {

std::string render_token(const orin::grammar::token* t);
std::string render_node(const orin::grammar::grammar_node* node);

struct match_outcome {
    bool matched = false;
    std::string tree;               // rendering of the token when matched
    std::int64_t failure_offset = -1;  // furthest failure offset, -1 when unset
};

class compiled_grammar {
public:
    explicit compiled_grammar(std::string text,
                              const orin::grammar::callback_registration* callbacks = nullptr,
                              std::uint64_t callback_count = 0);
    ~compiled_grammar();
    compiled_grammar(const compiled_grammar&) = delete;
    compiled_grammar& operator=(const compiled_grammar&) = delete;

    bool compiled() const { return syntax_ != nullptr; }
    const orin::grammar::grammar_node* syntax() const { return syntax_; }
    // Matches the first rule against `input` (copied, so nothing lies past it).
    match_outcome match(const std::string& input) const;

private:
    std::string text_;
    orin::grammar::grammar_node* syntax_;
    orin::grammar::rule_table table_{3072};
};

}  // namespace vyr_test
