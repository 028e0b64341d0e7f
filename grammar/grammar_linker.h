// Linking a compiled grammar: every identifier becomes a reference of kind
// 1024 + rule id (slot 1024 + id of the rule table holds the rule node) or,
// when a terminal callback is registered for that id, 2048 + rule id (slot
// 2048 + id holds the callback).
#pragma once

#include <cstdint>

#include "grammar/grammar_maps.h"
#include "grammar/grammar_node.h"
#include "grammar/rule_table.h"

namespace orin::grammar {

// Rule ids at or above this have no kind of their own (1024 + id would reach
// the callback range); references to such rules stay unlinked and match
// nothing.
constexpr std::uint16_t max_rule_count = 1024;

// Links every identifier in the subtree of `node` (its own children
// included).  An undefined name prints "unkown identifier %.*s\n", keeps
// kind 19 and matches nothing.  A slot beyond the table is not written (the
// kind still changes).
void link_identifiers(grammar_node* node, const rule_name_map& names,
                      rule_table& table, const callback_map& callbacks);

// A callback that replaces the rule of `rule_id`.
struct callback_registration {
    std::uint16_t rule_id;
    terminal_callback callback;
};

// The whole linking step of a grammar user: registers the callbacks in order,
// enters every rule of `syntax` by its name with its 0-based position as id
// (a later rule of the same name replaces the earlier one), then links every
// rule in definition order.  The maps are freed before it answers.
void link_grammar(grammar_node* syntax, rule_table& table,
                  const callback_registration* callbacks, std::uint64_t callback_count);

}  // namespace orin::grammar
