// The installer's command-line grammar in the grammar notation: eight rules,
// ids 0 to 7 in text order, so a token of rule r has kind r + 2.
#pragma once

#include <cstdint>
#include <string_view>

namespace orin::svcsetup {

// Rule ids of the command-line grammar.
enum cmdline_rule : std::uint16_t {
    rule_syntax = 0,
    rule_cmd_param = 1,
    rule_letter = 2,
    rule_short_param_name = 3,
    rule_long_param_name = 4,
    rule_param_and_value = 5,
    rule_value = 6,
    rule_space = 7,
};

// The token kind of a rule's tokens.
constexpr std::int16_t token_kind(cmdline_rule rule) { return static_cast<std::int16_t>(rule + 2); }

// The grammar text (446 bytes); a constant of the program.
std::string_view cmdline_grammar_text();

}  // namespace orin::svcsetup
