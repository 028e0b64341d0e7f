// The operation words of the set command. A word is told by its first byte
// and, depending on that byte, its length and at most two more bytes at
// fixed places (or its last byte); bytes are compared exactly, so upper-case
// words select nothing. Pure functions; safe from any thread.
#pragma once

#include <cstdint>

namespace orin::db::nosql::nosql_db {

// One member per set slot the command can reach, plus `none`.
enum class set_word : std::uint8_t {
    none,     // no operation: the command is refused
    all,      // a...            set_all(value)
    eq,       // e...            set_eq(a1, value)
    first,    // f, 5 bytes      set_first(value)
    first_k,  // f, 7 bytes      set_first_k(a1 count, value)
    gt,       // g..t            set_gt(a1, value)
    ge,       // g, last not t   set_ge(a1, value)
    lt,       // "lt"            set_lt(a1, value)
    le,       // l?, ? not t     set_le(a1, value)
    last,     // "la??"          set_last(value)
    ltgt,     // "lt?t"          set_ltgt(a1, a2, value)
    ltge,     // "lt??"          set_ltge(a1, a2, value)
    legt,     // "le?t"          set_legt(a1, a2, value)
    lege,     // "le??"          set_lege(a1, a2, value)
    last_k,   // l, 6 bytes      set_last_k(a1 count, value)
    min,      // "m?n"           set_min(value)
    max,      // "m??"           set_max(value)
    min_k,    // "m?n??"         set_min_k(a1 count, value)
    max_k,    // m, 5 bytes      set_max_k(a1 count, value)
    nth,      // n, 3 bytes      set_nth(a1 position, value)
    range,    // r...            set_range(a1, a2 positions, value)
    val,      // v, 1-3 bytes    set_val(a1 list handle, value as key type)
    value,    // v, 4+ bytes     set_value(a1 key, value as value type)
};

// The word that the `length` bytes at `text` name; `none` for length 0.
// requires: text points to `length` readable bytes (may be null when 0).
set_word read_set_word(const char* text, std::uint64_t length);

}  // namespace orin::db::nosql::nosql_db
