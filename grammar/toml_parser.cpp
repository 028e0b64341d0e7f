/*
 * Puts grammar compilation, matching and document building behind one object: the constructor
 * compiles and links the grammar once, and each read drops the previous token tree and document
 * before matching anew.
 */
#include "grammar/toml_parser.h"

#include "grammar/grammar_compiler.h"
#include "grammar/grammar_linker.h"
#include "grammar/grammar_matcher.h"
#include "grammar/toml_callbacks.h"
#include "grammar/toml_document.h"
#include "grammar/toml_grammar_text.h"

namespace orin::toml {

namespace {
constexpr std::uint64_t toml_rule_slots = 3072;
}  // namespace

// Members are initialised in declaration order, so syntax_ exists before first_child reads it.
toml_parser::toml_parser()
    : syntax_(orin::grammar::compile_grammar(toml_grammar_text().data,
                                             toml_grammar_text().size)),
      start_rule_(orin::grammar::first_child(syntax_)),
      table_(toml_rule_slots) {
    orin::grammar::link_grammar(syntax_, table_, toml_callbacks, toml_callback_count);
}

toml_parser::~toml_parser() {
    clear_last_read();
    orin::grammar::free_grammar_node(syntax_);
}

void toml_parser::clear_last_read() {
    orin::grammar::free_token(token_);
    token_ = nullptr;
    free_toml_table(document_);
    document_ = nullptr;
}

bool toml_parser::read(const char* text, std::uint64_t length) {
    // Freed first, so a failed read leaves both document() and match() null.
    clear_last_read();
    // The furthest failure is process-wide, so it is reset before each match for error_offset to
    // refer to this text.
    orin::grammar::reset_furthest_failure();
    const std::uint64_t remaining = length;
    token_ = orin::grammar::match_node(start_rule_, text, &remaining, table_);
    if (token_ == nullptr) {
        return false;
    }
    document_ = toml_build_document(token_);
    return document_ != nullptr;
}

std::int64_t toml_parser::error_offset(const char* text) const {
    const char* failure = orin::grammar::furthest_failure();
    return failure == nullptr ? -1 : failure - text;
}

}  // namespace orin::toml
