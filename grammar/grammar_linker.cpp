/*
 * Turns the identifiers of a compiled grammar into numbered references. link_grammar fills a
 * callback map and a name map from each rule's first child to its position and node, then walks
 * every rule with link_identifiers, which recurses and hands each identifier to link_identifier.
 * That step rewrites the node's kind and stores the rule node or callback in the matching table
 * slot. Rule names are identifiers too, so each rule's own name node is relabelled as well.
 */
#include "grammar/grammar_linker.h"

#include <cstdio>

namespace orin::grammar {
namespace {

void link_identifier(grammar_node* ident, const rule_name_map& names, rule_table& table,
                     const callback_map& callbacks) {
    const auto* found = names.find({ident->text_begin, ident->text_length()});
    if (found == nullptr) {
        std::printf("unkown identifier %.*s\n", static_cast<int>(ident->text_length()),
                    ident->text_begin);
        return;
    }
    const rule_entry* entry = &found->value;
    if (entry->id >= max_rule_count) {
        return;
    }
    // A registered callback takes precedence over the rule: the kind moves into the 2048 range,
    // which match_node tests first. Example: id 5 becomes kind 2053 with a callback, 1029 without.
    if (const auto* callback = callbacks.find(entry->id)) {
        ident->kind = static_cast<std::uint16_t>(kind_callback_reference + entry->id);
        table.set_callback(ident->kind, callback->value);
    } else {
        ident->kind = static_cast<std::uint16_t>(kind_rule_reference + entry->id);
        table.set_rule(ident->kind, entry->rule);
    }
}

}  // namespace

void link_identifiers(grammar_node* node, const rule_name_map& names, rule_table& table,
                      const callback_map& callbacks) {
    for (child_cell* cell = node->head; cell != nullptr; cell = cell->next) {
        grammar_node* child = cell->value;
        if (child->kind == kind_identifier) {
            link_identifier(child, names, table, callbacks);
        } else {
            link_identifiers(child, names, table, callbacks);
        }
    }
}

void link_grammar(grammar_node* syntax, rule_table& table,
                  const callback_registration* callbacks, std::uint64_t callback_count) {
    callback_map callback_by_id;
    for (std::uint64_t i = 0; i < callback_count; ++i) {
        callback_by_id.insert(callbacks[i].rule_id, callbacks[i].callback);  // first wins
    }
    rule_name_map names;
    std::uint16_t id = 0;
    for (child_cell* cell = syntax->head; cell != nullptr; cell = cell->next, ++id) {
        const grammar_node* name = first_child(cell->value);
        rule_entry* entry =
            orin::adt::find_or_insert(names, {name->text_begin, name->text_length()});
        entry->id = id;
        entry->rule = cell->value;
    }
    // Linking starts only after every name is entered, so a rule may refer to rules defined after
    // it.
    for (child_cell* cell = syntax->head; cell != nullptr; cell = cell->next) {
        link_identifiers(cell->value, names, table, callback_by_id);
    }
}

}  // namespace orin::grammar
