/*
 * Keeps a fixed array of slot pointers whose cells are allocated on first write through
 * cell_for_write; reads answer null for empty or out-of-range slots, and the destructor frees
 * every cell and then the array.
 */
#include "grammar/rule_table.h"

namespace orin::grammar {

rule_table::rule_table(std::uint64_t slot_count)
    : slot_count_(slot_count), slots_(new rule_cell*[slot_count]()) {}

rule_table::~rule_table() {
    for (std::uint64_t i = 0; i < slot_count_; ++i) {
        delete slots_[i];
    }
    delete[] slots_;
}

const rule_cell* rule_table::cell(std::uint64_t slot) const {
    return slot < slot_count_ ? slots_[slot] : nullptr;
}

rule_cell* rule_table::cell_for_write(std::uint64_t slot) {
    if (slot >= slot_count_) {
        return nullptr;
    }
    if (slots_[slot] == nullptr) {
        slots_[slot] = new rule_cell{};
    }
    return slots_[slot];
}

void rule_table::set_rule(std::uint64_t slot, const grammar_node* rule) {
    if (rule_cell* c = cell_for_write(slot)) {
        c->rule = rule;
    }
}

void rule_table::set_callback(std::uint64_t slot, terminal_callback callback) {
    if (rule_cell* c = cell_for_write(slot)) {
        c->callback = callback;
    }
}

}  // namespace orin::grammar
