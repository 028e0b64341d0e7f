// The installer's command line: the program arguments joined into one
// command text, matched against the command-line grammar, and the two
// lookups the installer asks of the match (is an option present, what is
// its value).
//
//   cmdline_parser parser;                   // compiles and links the grammar
//   if (argc > 1) parser.parse(join_arguments(argc, argv));
//   if (cmdline_has_option(parser, "i")) ...
//
// Options are named without their hyphens, long and short forms in one name
// space ("--i" and "-i" both answer to "i"). Only one parse may run in a
// process at a time (the grammar matcher's failure position is
// process-wide). Not copyable.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "grammar/grammar_node.h"
#include "grammar/rule_table.h"
#include "grammar/token.h"

namespace orin::svcsetup {

// The command text of argv[1..argc): each argument after one blank; an
// argument holding a blank is put between double quotes (quotes inside it
// are not escaped). Empty when there is no argument after the program name.
std::string join_arguments(int argc, const char* const* argv);

class cmdline_parser {
public:
    // Compiles the grammar and links it into a 2112-slot rule table.
    cmdline_parser();
    // Frees the compiled grammar and the parse result.
    ~cmdline_parser();
    cmdline_parser(const cmdline_parser&) = delete;
    cmdline_parser& operator=(const cmdline_parser&) = delete;

    // Matches the start rule at the beginning of a copy of `command_text`;
    // the match need not reach the text's end (the rest is ignored). On no
    // match prints "error at position: %d\n" with the offset where the match
    // got furthest, and the parse result stays none. Answers whether it
    // matched. Standard output is flushed before the message.
    bool parse(std::string_view command_text);

    // The top token of the last successful parse, or null; owned by the
    // parser and valid until the next parse.
    const orin::grammar::token* result() const { return result_; }
    // The offset of the furthest failure of the last failed parse, or -1.
    std::int64_t error_position() const { return error_position_; }

private:
    orin::grammar::grammar_node* syntax_;
    orin::grammar::rule_table table_;
    std::string text_;  // the parsed command text; the tokens point into it
    orin::grammar::token* result_ = nullptr;
    std::int64_t error_position_ = -1;
};

// true iff some option of the parse result is named `name`; false without a
// parse result.
bool cmdline_has_option(const cmdline_parser& parser, std::string_view name);

// The value of the first option named `name`: its first value's text (quotes
// kept), with leading blanks removed. false: no parse result or no such
// option, `value` unchanged. An option written without a value answers true
// and leaves `value` unchanged. The view points into the parser's command
// text and stays valid until its next parse.
bool cmdline_option_value(const cmdline_parser& parser, std::string_view name,
                          std::string_view& value);

}  // namespace orin::svcsetup
