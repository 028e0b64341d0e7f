// The operation tables of the binary engine: for each operation code of
// get, set and del (cmd_type 0..29) and of ins (0..4), the container kinds
// that offer it (the kinds with a row in the operation's kind table) and,
// for the list queries of get, how each kind answers. A kind without a row
// answers false before its container is looked at; a kind with a row may
// still reach a container operation its class does not serve, which then
// answers false (eq on a heap, del nth on a deque, ins first on a queue).
// Which container operation each code calls, with which parameters, is the
// adapters' (binengine/typed_ops.h). Constant data; safe from any thread.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "binengine/binary_command_format.h"

namespace orin::db::nosql {

// How a kind's list query of get answers.
enum class list_rule : std::uint8_t {
    as_listed,  // the operation's answer: an empty list answered true is
                // one column with no rows
    found,      // true only when the list holds a key (and for a count query
                // k is not 0); else no column
    once,       // as found, listing the first key only (a multimap's eq:
                // the key once, however many elements hold it)
};

// One operation's kind table: a bit per contype.
struct operation_row {
    std::uint16_t kinds = 0;        // the kinds that offer it
    std::uint16_t found_kinds = 0;  // of those, the kinds whose list answer is `found`
    std::uint16_t once_kinds = 0;   // ... is `once`

    constexpr bool offers(contype kind) const { return (kinds >> static_cast<unsigned>(kind) & 1u) != 0; }
    constexpr list_rule rule(contype kind) const {
        const unsigned bit = static_cast<unsigned>(kind);
        if ((once_kinds >> bit & 1u) != 0) return list_rule::once;
        if ((found_kinds >> bit & 1u) != 0) return list_rule::found;
        return list_rule::as_listed;
    }
};

namespace op_table_detail {

constexpr std::uint16_t kinds_of(std::initializer_list<contype> kinds) {
    std::uint16_t bits = 0;
    for (contype kind : kinds) bits = static_cast<std::uint16_t>(bits | 1u << static_cast<unsigned>(kind));
    return bits;
}

using enum contype;
inline constexpr std::uint16_t every_kind = (1u << contype_count) - 1;
inline constexpr std::uint16_t positional = kinds_of({vector, deque, list});
inline constexpr std::uint16_t front = kinds_of({vector, queue, deque, list});
inline constexpr std::uint16_t back = kinds_of({vector, stack, queue, deque, list});
inline constexpr std::uint16_t ordered_sets = kinds_of({set, multiset});
inline constexpr std::uint16_t keyed = kinds_of({heap, set, map, multiset, multimap, hashtable, hashmap});
inline constexpr std::uint16_t with_max = kinds_of({set, map, multiset, multimap});
inline constexpr std::uint16_t with_min = kinds_of({heap, set, map, multiset, multimap});
inline constexpr std::uint16_t with_values = kinds_of({map, multimap, hashmap});
inline constexpr std::uint16_t lists = kinds_of({list});
inline constexpr std::uint16_t tries = kinds_of({trie});
// The kinds whose whole listing answers whether it listed anything.
inline constexpr std::uint16_t listing_found = kinds_of({queue, stack, trie, map, multimap, set, multiset});

constexpr operation_row offered_by(std::uint16_t kinds) { return {kinds, 0, 0}; }
// A set and multiset query: it answers whether it found anything.
constexpr operation_row set_query() { return {ordered_sets, ordered_sets, 0}; }
constexpr operation_row none() { return {}; }

}  // namespace op_table_detail

// get, by cmd_type: every code is offered by some kind.
inline constexpr std::array<operation_row, cmd_type_count> get_op_table = [] {
    using namespace op_table_detail;
    return std::array<operation_row, cmd_type_count>{{
        {every_kind, listing_found, 0},                          // 0 all
        offered_by(tries),                                       // 1 contain
        offered_by(every_kind),                                  // 2 count
        {keyed, ordered_sets, kinds_of({multimap})},             // 3 eq
        offered_by(front),                                       // 4 first
        offered_by(positional),                                  // 5 first_k
        set_query(),                                             // 6 ge
        set_query(),                                             // 7 gt
        offered_by(positional),                                  // 8 idx_of
        offered_by(back),                                        // 9 last
        offered_by(positional),                                  // 10 last_k
        set_query(),                                             // 11 le
        set_query(),                                             // 12 lege
        set_query(),                                             // 13 legt
        set_query(),                                             // 14 lt
        set_query(),                                             // 15 ltge
        set_query(),                                             // 16 ltgt
        offered_by(with_max),                                    // 17 max
        set_query(),                                             // 18 max_k
        offered_by(with_min),                                    // 19 min
        set_query(),                                             // 20 min_k
        offered_by(positional),                                  // 21 nth
        offered_by(lists),                                       // 22 ptr_at
        offered_by(lists),                                       // 23 ptr_next
        offered_by(lists),                                       // 24 ptr_of
        offered_by(lists),                                       // 25 ptr_prev
        offered_by(positional),                                  // 26 range
        offered_by(ordered_sets),                                // 27 rank
        offered_by(tries),                                       // 28 ucontain
        offered_by(with_values),                                 // 29 value_of
    }};
}();

// set and del, by cmd_type: the codes they do not offer have no kind.
inline constexpr std::array<operation_row, cmd_type_count> set_op_table = [] {
    using namespace op_table_detail;
    return std::array<operation_row, cmd_type_count>{{
        offered_by(positional),    // 0 all
        none(),                    // 1 contain
        none(),                    // 2 count
        offered_by(keyed),         // 3 eq
        offered_by(front),         // 4 first
        offered_by(positional),    // 5 first_k
        offered_by(ordered_sets),  // 6 ge
        offered_by(ordered_sets),  // 7 gt
        none(),                    // 8 idx_of
        offered_by(back),          // 9 last
        offered_by(positional),    // 10 last_k
        offered_by(ordered_sets),  // 11 le
        offered_by(ordered_sets),  // 12 lege
        offered_by(ordered_sets),  // 13 legt
        offered_by(ordered_sets),  // 14 lt
        offered_by(ordered_sets),  // 15 ltge
        offered_by(ordered_sets),  // 16 ltgt
        offered_by(with_max),      // 17 max
        offered_by(ordered_sets),  // 18 max_k
        offered_by(with_min),      // 19 min
        offered_by(ordered_sets),  // 20 min_k
        offered_by(positional),    // 21 nth
        offered_by(lists),         // 22 ptr_at
        none(),                    // 23 ptr_next
        none(),                    // 24 ptr_of
        none(),                    // 25 ptr_prev
        offered_by(positional),    // 26 range
        none(),                    // 27 rank
        none(),                    // 28 ucontain
        offered_by(with_values),   // 29 value_of
    }};
}();

inline constexpr std::array<operation_row, cmd_type_count> del_op_table = [] {
    std::array<operation_row, cmd_type_count> table = set_op_table;
    table[static_cast<std::size_t>(cmd_type::ptr_at)] = op_table_detail::offered_by(op_table_detail::positional);
    table[static_cast<std::size_t>(cmd_type::value_of)] = op_table_detail::none();
    return table;
}();

// ins, by ins_cmd_type.
inline constexpr std::array<operation_row, ins_cmd_type_count> ins_op_table = [] {
    using namespace op_table_detail;
    return std::array<operation_row, ins_cmd_type_count>{{
        offered_by(every_kind),  // 0 plain
        offered_by(front),       // 1 first
        offered_by(back),        // 2 last
        offered_by(lists),       // 3 ptr_at
        offered_by(front),       // 4 nth
    }};
}();

}  // namespace orin::db::nosql
