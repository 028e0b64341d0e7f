/*
 * Builds the command-line parser and the two option lookups the installer uses. The constructor
 * compiles the grammar text and links it into the rule table; parse then keeps a copy of the
 * command text, and the tokens it returns point into that copy. The lookups gather every
 * param_and_value token of the last result, strip the hyphens from each option name and compare it
 * with the name asked for. Tokens and views taken from a parse stay usable only until the next
 * parse.
 */
#include "svcsetup/cmdline_parser.h"

#include <algorithm>
#include <cstdio>

#include "core/linked_list.h"
#include "grammar/grammar_compiler.h"
#include "grammar/grammar_linker.h"
#include "grammar/grammar_matcher.h"
#include "svcsetup/cmdline_grammar_text.h"

namespace orin::svcsetup {

namespace {

using orin::grammar::token;

// 2048 + 64: room for 64 rule ids; no callbacks are registered.
constexpr std::uint64_t cmdline_rule_slots = 2112;

// The bytes a token spans in the parser's command text.
std::string_view text_of(const token* t) { return {t->start, static_cast<std::size_t>(t->length)}; }

// The option name of a param_and_value token: its name token's text without
// the hyphens ("-" when the name token starts with a one-character terminal,
// else "--").
std::string_view option_name(const token* option) {
    const token* name = option->child(0);
    std::string_view text = text_of(name);
    // The name's first child is the hyphen terminal, so its length tells the two forms apart: "-i"
    // gives a one-byte "-" and yields "i", while "--install" gives "--" and yields "install"; a
    // name token with no children also loses two bytes.
    const std::size_t hyphens = name->child_count() > 0 && name->child(0)->length == 1 ? 1 : 2;
    // The min keeps remove_prefix within the view when the name is shorter than the hyphen count.
    text.remove_prefix(std::min(hyphens, text.size()));
    return text;
}

// Calls `visit` with every param_and_value token in text order until it
// answers true; answers whether one did.
template <typename Visit>
bool find_option(const cmdline_parser& parser, Visit visit) {
    if (parser.result() == nullptr) return false;
    orin::linked_list<const token*> options;
    orin::grammar::collect_tokens_by_kind(token_kind(rule_param_and_value), parser.result(), options);
    for (auto* cell = options.head; cell != nullptr; cell = cell->next) {
        if (visit(cell->value)) return true;
    }
    return false;
}

}  // namespace

// Argument 0, the program name, is skipped. For argv {"prog", "-n", "my svc"} this gives ` -n "my
// svc"`; the leading blank is allowed because cmd_param accepts blanks before each option.
std::string join_arguments(int argc, const char* const* argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        text += ' ';
        if (argument.find(' ') != std::string_view::npos) {
            text += '"';
            text += argument;
            text += '"';
        } else {
            text += argument;
        }
    }
    return text;
}

cmdline_parser::cmdline_parser()
    : syntax_(orin::grammar::compile_grammar(cmdline_grammar_text().data(),
                                             cmdline_grammar_text().size())),
      table_(cmdline_rule_slots) {
    // The rule table must be linked before any parse, because match_node looks rules up in table_.
    orin::grammar::link_grammar(syntax_, table_, nullptr, 0);
}

cmdline_parser::~cmdline_parser() {
    orin::grammar::free_token(result_);
    orin::grammar::free_grammar_node(syntax_);
}

bool cmdline_parser::parse(std::string_view command_text) {
    // The old tokens point into text_, so they are freed before text_ is overwritten.
    orin::grammar::free_token(result_);
    result_ = nullptr;
    error_position_ = -1;
    text_.assign(command_text);
    // The failure position is process-wide, so it is reset here; otherwise an earlier parse could
    // supply the error offset.
    orin::grammar::reset_furthest_failure();
    const std::uint64_t remaining = text_.size();
    result_ = orin::grammar::match_node(orin::grammar::first_child(syntax_), text_.data(),
                                        &remaining, table_);
    std::fflush(stdout);
    if (result_ != nullptr) return true;
    const char* failure = orin::grammar::furthest_failure();
    // The offset is a pointer difference into text_: a failure at text_.data() + 5 gives 5.
    error_position_ = failure == nullptr ? -1 : failure - text_.data();
    std::printf("error at position: %d\n", static_cast<int>(error_position_));
    return false;
}

bool cmdline_has_option(const cmdline_parser& parser, std::string_view name) {
    return find_option(parser, [&](const token* option) { return option_name(option) == name; });
}

bool cmdline_option_value(const cmdline_parser& parser, std::string_view name,
                          std::string_view& value) {
    return find_option(parser, [&](const token* option) {
        if (option_name(option) != name) return false;
        std::uint64_t taken = 1;
        if (taken < option->child_count()) {
            const std::string_view text = text_of(option->child(taken));
            if (text == "=" || text == " ") ++taken;
        }
        if (taken < option->child_count()) {
            std::string_view text = text_of(option->child(taken));
            // The value child can begin with the blanks matched by {space}. When it is all blanks,
            // find_first_not_of gives npos, and the min turns that into an empty view.
            text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
            value = text;
        }
        // The first option with this name ends the search, even when it has no value.
        return true;
    });
}

}  // namespace orin::svcsetup
