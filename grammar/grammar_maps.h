// The two working maps of a grammar user while it links a compiled grammar:
// rule names to {rule id, rule node}, and rule ids to terminal callbacks.
// Both live only for one linking and are freed right after.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "grammar/rule_table.h"

namespace orin::grammar {

// What a rule name stands for.
struct rule_entry {
    std::uint16_t id = 0;
    grammar_node* rule = nullptr;
};

// Rule name bytes (borrowed from the grammar text, which must outlive the
// map) to their entry; names compare as byte strings.
class rule_name_map {
public:
    // The entry stored under the name, inserting a zeroed one when absent.
    rule_entry* find_or_insert(const char* name, std::uint64_t length);
    // The entry stored under the name, or null.
    const rule_entry* find(const char* name, std::uint64_t length) const;

private:
    std::map<std::string_view, rule_entry> entries_;
};

// Rule id to the callback that replaces the rule.
class callback_map {
public:
    // False (nothing changed) when the id has a callback already.
    bool insert(std::uint16_t rule_id, terminal_callback callback);
    // The callback of the id, or null.
    terminal_callback find(std::uint16_t rule_id) const;

private:
    std::map<std::uint16_t, terminal_callback> entries_;
};

}  // namespace orin::grammar
