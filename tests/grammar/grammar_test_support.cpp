/*
 * Compiles a grammar text, links it into a rule table with optional terminal callbacks, and
 * matches inputs against its first rule. It turns the resulting token tree and the furthest
 * failure position into plain values a test can compare. The object keeps the grammar text for its
 * whole lifetime and frees the compiled node tree when destroyed. Each match resets the
 * furthest-failure record first, so the reported offset belongs to that call alone.
 */
#include "grammar_test_support.h"

#include <memory>

#include "grammar/grammar_compiler.h"

namespace vyr_test {

using orin::grammar::child_cell;
using orin::grammar::grammar_node;
using orin::grammar::token;

// Takes the text from the token's start and length rather than from a NUL-terminated string, so it
// works on the unterminated copy made in match. Each child is rendered by the same function, so
// the recursion is as deep as the token tree.
std::string render_token(const token* t) {
    std::string out = std::to_string(t->kind) + ":" + std::string(t->start, t->length);
    if (t->child_count() > 0) {
        out += "(";
        for (std::uint64_t i = 0; i < t->child_count(); ++i) {
            if (i > 0) out += ' ';
            out += render_token(t->child(i));
        }
        out += ")";
    }
    return out;
}

// Walks the node's singly linked child list from head and puts a separator before every cell
// except the head. A node with a null head renders as its bare kind number.
std::string render_node(const grammar_node* node) {
    std::string out = std::to_string(node->kind);
    if (node->head != nullptr) {
        out += "(";
        for (child_cell* cell = node->head; cell != nullptr; cell = cell->next) {
            if (cell != node->head) out += ' ';
            out += render_node(cell->value);
        }
        out += ")";
    }
    return out;
}

// text_ is declared before syntax_, so the moved string is initialized first and compile_grammar
// reads the object's own copy rather than the argument.
compiled_grammar::compiled_grammar(std::string text,
                                   const orin::grammar::callback_registration* callbacks,
                                   std::uint64_t callback_count)
    : text_(std::move(text)),
      syntax_(orin::grammar::compile_grammar(text_.data(), text_.size())) {
    // A failed compile leaves syntax_ null. Linking is then skipped, and compiled() reports false.
    if (syntax_ != nullptr) {
        orin::grammar::link_grammar(syntax_, table_, callbacks, callback_count);
    }
}

compiled_grammar::~compiled_grammar() { orin::grammar::free_grammar_node(syntax_); }

match_outcome compiled_grammar::match(const std::string& input) const {
    // An exact-size heap copy without the NUL lets the address sanitizer catch
    // any read past the available bytes.
    std::unique_ptr<char[]> copy(new char[input.size()]);
    input.copy(copy.get(), input.size());
    const std::uint64_t remaining = input.size();
    // The furthest failure is kept outside this object. Resetting it here keeps a failure from an
    // earlier match out of this outcome.
    orin::grammar::reset_furthest_failure();
    // Matching starts at the first child of the syntax node, that is the first rule. remaining
    // carries the number of bytes offered.
    token* t = orin::grammar::match_node(orin::grammar::first_child(syntax_), copy.get(),
                                         &remaining, table_);
    match_outcome outcome;
    if (t != nullptr) {
        outcome.matched = true;
        outcome.tree = render_token(t);
        orin::grammar::free_token(t);
    }
    // The offset is measured from the start of the copy, so a failure at the fourth byte gives 3.
    // It stays -1 when no failure was recorded.
    if (const char* failure = orin::grammar::furthest_failure()) {
        outcome.failure_offset = failure - copy.get();
    }
    return outcome;
}

}  // namespace vyr_test
