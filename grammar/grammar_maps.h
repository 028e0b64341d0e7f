// The two working maps of a grammar user while it links a compiled grammar,
// both instances of the core library's trees: the rule-name map from rule
// names to {rule id, rule node}, and the builder map from rule ids to the
// terminal callbacks that replace those rules.  Both live for one linking.
#pragma once

#include <cstdint>

#include "grammar/rule_table.h"
#include "storage/grammar_maps.h"

namespace orin::grammar {

// What a rule name stands for (the 16-byte record of the rule-name map).
struct rule_entry {
    std::uint16_t id;
    grammar_node* rule;
};
static_assert(sizeof(rule_entry) == 16);

// Rule name bytes (borrowed from the grammar text, which must outlive the
// map) to their entry; names compare as byte strings.
using rule_name_map = orin::adt::rule_name_map<rule_entry>;

// Rule id to the callback that replaces the rule.
using callback_map = orin::adt::builder_map<terminal_callback>;

}  // namespace orin::grammar
