// The fixed vocabulary of the binary engine: what each container kind, each
// element type and each operation code is called and what it carries. The
// element types and kinds are the text engine's (core/type_desc.h,
// containers/container_kind.h) under the binary engine's own codes; these
// tables translate between the two and hold the names only the binary
// engine prints. Everything here is constant; safe from any thread.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "binengine/binary_command_format.h"
#include "containers/container_kind.h"
#include "core/type_desc.h"

namespace orin::db::nosql {

using nosql_db::container_kind;
using orin::element_type;
using orin::type_desc;

// The short kind names of the kvs listing's "ctype" column, by contype.
inline constexpr std::array<std::string_view, contype_count> kind_names = {
    "trie", "vector", "stack", "queue", "deque", "heap", "set",
    "map",  "list",   "mset",  "mmap",  "htable", "hmap",
};

// The text engine's kind of a binary kind code.
constexpr container_kind container_kind_of(contype kind) {
    switch (kind) {
        case contype::trie: return container_kind::trie;
        case contype::vector: return container_kind::vector;
        case contype::stack: return container_kind::stack;
        case contype::queue: return container_kind::queue;
        case contype::deque: return container_kind::deque;
        case contype::heap: return container_kind::heap;
        case contype::set: return container_kind::set;
        case contype::map: return container_kind::map;
        case contype::list: return container_kind::list;
        case contype::multiset: return container_kind::multiset;
        case contype::multimap: return container_kind::multimap;
        case contype::hashtable: return container_kind::hashtable;
        case contype::hashmap: return container_kind::hashmap;
    }
    return container_kind::vector;
}

// The binary kind code of each text engine kind, by container_kind: the 13
// kinds a create names, and the refused hash containers under the kind they
// were asked as (a hashtable or hashmap over a non-integer key).
inline constexpr std::size_t container_kind_total = 15;
static_assert(static_cast<std::size_t>(container_kind::hashmap_not_allowed) + 1 == container_kind_total);
constexpr std::array<contype, container_kind_total> make_contype_by_kind() {
    std::array<contype, container_kind_total> table{};
    for (int code = 0; code < contype_count; ++code) {
        const auto kind = static_cast<contype>(code);
        table[static_cast<std::size_t>(container_kind_of(kind))] = kind;
    }
    table[static_cast<std::size_t>(container_kind::hashtable_not_allowed)] = contype::hashtable;
    table[static_cast<std::size_t>(container_kind::hashmap_not_allowed)] = contype::hashmap;
    return table;
}
inline constexpr std::array<contype, container_kind_total> contype_by_kind = make_contype_by_kind();

// The binary kind code of a container's kind.
constexpr contype contype_of(container_kind kind) { return contype_by_kind[static_cast<std::size_t>(kind)]; }

// The full kind name ("trie" ... "hashmap") that the help texts show.
constexpr std::string_view kind_help_word(contype kind) { return nosql_db::kind_name_of(container_kind_of(kind)); }

// core's element type of a binary type code.
constexpr element_type element_type_of(type_code code) {
    switch (code) {
        case type_code::i08: return element_type::i08;
        case type_code::u08: return element_type::u08;
        case type_code::i16: return element_type::i16;
        case type_code::u16: return element_type::u16;
        case type_code::i32: return element_type::i32;
        case type_code::u32: return element_type::u32;
        case type_code::i64: return element_type::i64;
        case type_code::u64: return element_type::u64;
        case type_code::float32: return element_type::float32;
        case type_code::float64: return element_type::float64;
        case type_code::string: return element_type::string;
        case type_code::date: return element_type::date;
        case type_code::time: return element_type::time;
        case type_code::datetime: return element_type::datetime;
    }
    return element_type::i08;
}

// The binary type code of each core element type, by element_type.
constexpr std::array<std::uint8_t, orin::element_type_count> make_type_code_by_element() {
    std::array<std::uint8_t, orin::element_type_count> table{};
    for (int code = 0; code < type_code_count; ++code) {
        table[static_cast<std::size_t>(element_type_of(static_cast<type_code>(code)))] = static_cast<std::uint8_t>(code);
    }
    return table;
}
inline constexpr std::array<std::uint8_t, orin::element_type_count> type_code_by_element = make_type_code_by_element();

// The binary type code of a core element type.
constexpr std::uint8_t type_code_of(element_type type) { return type_code_by_element[static_cast<std::size_t>(type)]; }

// The descriptor {size code, sign class, value class} of a type code.
constexpr type_desc type_desc_of(type_code code) { return orin::desc_of(element_type_of(code)); }

// The type name ("i08" ... "datetime") of a type code; static text.
inline std::string_view type_name(type_code code) { return orin::element_type_name(element_type_of(code)); }

// Descriptor to type code: 108 entries at value class * 18 + sign class * 6 +
// size code; the 14 element descriptors hold their codes, every other entry
// no_type_code.
inline constexpr std::size_t type_code_table_size = 108;
constexpr std::array<std::uint8_t, type_code_table_size> make_type_code_table() {
    std::array<std::uint8_t, type_code_table_size> table{};
    table.fill(no_type_code);
    for (int code = 0; code < type_code_count; ++code) {
        const type_desc desc = type_desc_of(static_cast<type_code>(code));
        table[desc.value_class * 18u + desc.sign_class * 6u + desc.size_code] = static_cast<std::uint8_t>(code);
    }
    return table;
}
inline constexpr std::array<std::uint8_t, type_code_table_size> type_code_table = make_type_code_table();

// The type code of a descriptor, or no_type_code when it names no element
// type. Each field is range-checked before the table is indexed, so any
// three bytes (from a file, say) are safe.
constexpr std::uint8_t type_code_of(type_desc desc) {
    if (desc.value_class > 5 || desc.sign_class > 2 || desc.size_code > 5) return no_type_code;
    return type_code_table[desc.value_class * 18u + desc.sign_class * 6u + desc.size_code];
}

// What the parameters of a get/set/del operation are (K = a key of the
// container's key type, V = of its value type, n = u64). A set takes one
// more parameter after these: the new value.
enum class param_class : std::uint8_t {
    none_count = 0,   // count
    none = 1,         // all, first, last, max, min
    number = 2,       // n: first_k, last_k, max_k, min_k, nth, ptr_at
    key_query = 3,    // K: contain, idx_of, ptr_of, rank, ucontain
    key_bound = 4,    // K: eq, ge, gt, le, lt
    number_pair = 5,  // n, n: range
    key_pair = 6,     // K, K: lege, legt, ltge, ltgt
    mapped_key = 7,   // K whose mapped values are meant: value_of
    handle = 8,       // n list handle: ptr_next, ptr_prev
};

struct cmd_type_info {
    std::string_view get_word;  // the operation's word in the get usage text
    std::string_view del_word;  // its word in the del usage text and the word form
    param_class params;
    bool set_offers;  // the set usage text numbers it
    bool del_offers;  // the del usage text numbers it
};

// By cmd_type.
inline constexpr std::array<cmd_type_info, cmd_type_count> cmd_type_infos = {{
    {"all", "all", param_class::none, true, true},
    {"contain", "contain", param_class::key_query, false, false},
    {"count", "count", param_class::none_count, false, false},
    {"eq", "eq", param_class::key_bound, true, true},
    {"first", "first", param_class::none, true, true},
    {"first_k", "first_k", param_class::number, true, true},
    {"ge", "ge", param_class::key_bound, true, true},
    {"gt", "gt", param_class::key_bound, true, true},
    {"idx_of", "idx", param_class::key_query, false, false},
    {"last", "last", param_class::none, true, true},
    {"last_k", "last_k", param_class::number, true, true},
    {"le", "le", param_class::key_bound, true, true},
    {"lege", "lege", param_class::key_pair, true, true},
    {"legt", "legt", param_class::key_pair, true, true},
    {"lt", "lt", param_class::key_bound, true, true},
    {"ltge", "ltge", param_class::key_pair, true, true},
    {"ltgt", "ltgt", param_class::key_pair, true, true},
    {"max", "max", param_class::none, true, true},
    {"max_k", "max_k", param_class::number, true, true},
    {"min", "min", param_class::none, true, true},
    {"min_k", "min_k", param_class::number, true, true},
    {"nth", "nth", param_class::number, true, true},
    {"ptr_at", "val", param_class::number, true, true},
    {"ptr_next", "ptr_n", param_class::handle, false, false},
    {"ptr_of", "ptr", param_class::key_query, false, false},
    {"ptr_prev", "ptr_p", param_class::handle, false, false},
    {"range", "range", param_class::number_pair, true, true},
    {"rank", "rank", param_class::key_query, false, false},
    {"ucontain", "ucontain", param_class::key_query, false, false},
    {"value_of", "value", param_class::mapped_key, true, false},
}};

}  // namespace orin::db::nosql
