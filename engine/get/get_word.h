// Recognising the operation word of a get command. A word is told by its
// first byte, for some first bytes by its length, and by at most two further
// bytes (the second, the third or the last); no other byte is looked at and
// bytes compare exactly (lower case). Every word of the same shape asks the
// same operation: "idx_of" asks idx, "gte" asks ge, "contains" (8 bytes)
// asks the kind name. Words of no known shape, the empty word included, ask
// nothing (the get answers true with no column).
//
//   a            all                 k            key type name
//   c  len 5     count               l  len 2     lt (last byte t) / le
//   c  len 8     kind name           l  len 4     last (2nd byte a),
//   c  other     contain                          ltgt / ltge (2nd t, last t / not),
//   e            eq                               legt / lege (2nd e, last t / not)
//   f  len 5/7   first / first_k     l  len 6     last_k
//   g            gt (last t) / ge    m  len 3     min (last n) / max
//   i            idx                 m  len 5     min_k (3rd n) / max_k
//   n  len 3     nth                 p  len 3     ptr
//   p  len 5     ptr_p (last p) / ptr_n (last n)
//   r  len 4     rank; other lengths range
//   u            ucontain
//   v  len 8     value type name when the last byte is e
//   v  other     value (last e) / val (last l)
#pragma once

#include <cstdint>

namespace orin::db::nosql::nosql_db {

enum class get_op : std::uint8_t {
    none,
    all,
    count,
    kind_name,
    contain,
    eq,
    first,
    first_k,
    gt,
    ge,
    idx,
    key_type_name,
    lt,
    le,
    last,
    ltgt,
    ltge,
    legt,
    lege,
    last_k,
    min,
    max,
    min_k,
    max_k,
    nth,
    ptr,
    ptr_p,
    ptr_n,
    rank,
    range,
    ucontain,
    value_type_name,
    value,
    val,
};

// The operation that the word text[0, length) asks; get_op::none for none.
// Reads only bytes below `length`; text may be null when length is 0.
get_op recognise_get_word(const char* text, std::uint64_t length);

}  // namespace orin::db::nosql::nosql_db
