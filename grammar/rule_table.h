// rule_table: what the matcher follows for a linked rule reference.  Slot
// 1024 + id holds a cell with the node of rule id, slot 2048 + id a cell with
// the terminal callback registered for rule id; lower slots are unused.
// The table owns its cells; the rule nodes and callbacks it names are not
// owned.  Built once by a grammar user, then only read.
#pragma once

#include <cstdint>

namespace orin::grammar {

struct grammar_node;
struct token;
class rule_table;

// A terminal callback answers a token of kind (node->kind - 2046) starting at
// `pos` with its matched length and no children, or null after raising the
// furthest failure position to where its match broke down.  It never reads
// past *remaining bytes.
using terminal_callback = token* (*)(const grammar_node* node, const char* pos,
                                     const std::uint64_t* remaining,
                                     const rule_table& table);

// One word: a rule node or a callback, by the slot range it sits in.
union rule_cell {
    const grammar_node* rule;
    terminal_callback callback;
};

class rule_table {
public:
    explicit rule_table(std::uint64_t slot_count);
    ~rule_table();
    rule_table(const rule_table&) = delete;
    rule_table& operator=(const rule_table&) = delete;

    std::uint64_t slot_count() const { return slot_count_; }

    // The cell of `slot`, or null when the slot is empty or beyond the table.
    const rule_cell* cell(std::uint64_t slot) const;

    // Store into `slot`, allocating its cell on first use; a slot beyond the
    // table is not written.
    void set_rule(std::uint64_t slot, const grammar_node* rule);
    void set_callback(std::uint64_t slot, terminal_callback callback);

private:
    rule_cell* cell_for_write(std::uint64_t slot);

    std::uint64_t slot_count_;
    rule_cell** slots_;
};

}  // namespace orin::grammar
