// The operation words of the del command. A word is told by its first byte,
// its length and at most two more bytes (two only for the four-byte words
// that begin with l); bytes are compared exactly. Pure; safe from any thread.
#pragma once

#include <cstdint>

namespace orin::db::nosql::nosql_db {

// One member per del slot the command can reach, plus `none`.
enum class del_word : std::uint8_t {
    none,     // no operation: the command is refused
    all,      // a...            del_all()
    eq,       // e...            del_eq(a1)
    first,    // f, 5 bytes      del_first()
    first_k,  // f, 7 bytes      del_first_k(a1 count)
    gt,       // g..t            del_gt(a1)
    ge,       // g, last not t   del_ge(a1)
    lt,       // "lt"            del_lt(a1)
    le,       // l?, ? not t     del_le(a1)
    last,     // "la??"          del_last()
    ltgt,     // "lt?t"          del_ltgt(a1, a2)
    ltge,     // "lt??"          del_ltge(a1, a2)
    legt,     // "le?t"          del_legt(a1, a2)
    lege,     // "le??"          del_lege(a1, a2)
    last_k,   // l, 6 bytes      del_last_k(a1 count)
    min,      // "m?n"           del_min()
    max,      // "m??"           del_max()
    min_k,    // "m?n??"         del_min_k(a1 count)
    max_k,    // m, 5 bytes      del_max_k(a1 count)
    nth,      // n, 3 bytes      del_nth(a1 position)
    ptr,      // p...            del_ptr(a1 list handle)
    range,    // r...            del_range(a1, a2 positions)
};

// The word that the `length` bytes at `text` name; `none` for length 0.
// requires: text points to `length` readable bytes (may be null when 0).
del_word read_del_word(const char* text, std::uint64_t length);

}  // namespace orin::db::nosql::nosql_db
