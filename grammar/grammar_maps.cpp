/*
 * Thin wrappers over the two maps' containers: names find or create rule entries, and rule ids
 * register or find callbacks, with a missing key answering null.
 */
#include "grammar/grammar_maps.h"

namespace orin::grammar {

// Indexing adds a default entry for a name not yet present and answers the existing one otherwise;
// the caller then fills in or overwrites its fields.
rule_entry* rule_name_map::find_or_insert(const char* name, std::uint64_t length) {
    return &entries_[std::string_view(name, length)];
}

const rule_entry* rule_name_map::find(const char* name, std::uint64_t length) const {
    auto it = entries_.find(std::string_view(name, length));
    return it == entries_.end() ? nullptr : &it->second;
}

// emplace leaves an existing entry untouched and answers false, so the first callback registered
// for an id is the one kept.
bool callback_map::insert(std::uint16_t rule_id, terminal_callback callback) {
    return entries_.emplace(rule_id, callback).second;
}

terminal_callback callback_map::find(std::uint16_t rule_id) const {
    auto it = entries_.find(rule_id);
    return it == entries_.end() ? nullptr : it->second;
}

}  // namespace orin::grammar
