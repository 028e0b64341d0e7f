/*
 * Maps a get word to its get_op by its first byte, then for some letters by length, handing l, m,
 * p and v words to helpers that check one or two more bytes. recognise_get_word rejects the empty
 * word first, so every helper may read w[n - 1].
 */
#include "engine/get/get_word.h"

namespace orin::db::nosql::nosql_db {

namespace {

get_op l_word(const char* w, std::uint64_t n) {
    const char last = w[n - 1];
    if (n == 2) return last == 't' ? get_op::lt : get_op::le;
    if (n == 6) return get_op::last_k;
    if (n != 4) return get_op::none;
    switch (w[1]) {
        case 'a': return get_op::last;
        // Example: "ltge" has second byte t and ends in e, so it asks ltge; "lege" takes the e
        // case and asks lege.
        case 't': return last == 't' ? get_op::ltgt : get_op::ltge;
        case 'e': return last == 't' ? get_op::legt : get_op::lege;
        default: return get_op::none;
    }
}

get_op m_word(const char* w, std::uint64_t n) {
    if (n == 3) return w[2] == 'n' ? get_op::min : get_op::max;
    if (n == 5) return w[2] == 'n' ? get_op::min_k : get_op::max_k;
    return get_op::none;
}

get_op p_word(const char* w, std::uint64_t n) {
    if (n == 3) return get_op::ptr;
    if (n != 5) return get_op::none;
    // Only byte 4 decides, so "ptr_p" asks ptr_p and a five-byte p word ending in neither p nor n
    // asks nothing.
    if (w[4] == 'p') return get_op::ptr_p;
    if (w[4] == 'n') return get_op::ptr_n;
    return get_op::none;
}

get_op v_word(const char* w, std::uint64_t n) {
    const char last = w[n - 1];
    // An eight-byte v word not ending in e asks nothing rather than val or value, because the
    // length is checked before the last byte.
    if (n == 8) return last == 'e' ? get_op::value_type_name : get_op::none;
    if (last == 'e') return get_op::value;
    if (last == 'l') return get_op::val;
    return get_op::none;
}

}  // namespace

get_op recognise_get_word(const char* w, std::uint64_t n) {
    if (n == 0) return get_op::none;
    switch (w[0]) {
        case 'a': return get_op::all;
        case 'c': return n == 5 ? get_op::count : n == 8 ? get_op::kind_name : get_op::contain;
        case 'e': return get_op::eq;
        case 'f': return n == 5 ? get_op::first : n == 7 ? get_op::first_k : get_op::none;
        case 'g': return w[n - 1] == 't' ? get_op::gt : get_op::ge;
        case 'i': return get_op::idx;
        case 'k': return get_op::key_type_name;
        case 'l': return l_word(w, n);
        case 'm': return m_word(w, n);
        case 'n': return n == 3 ? get_op::nth : get_op::none;
        case 'p': return p_word(w, n);
        case 'r': return n == 4 ? get_op::rank : get_op::range;
        case 'u': return get_op::ucontain;
        case 'v': return v_word(w, n);
        default: return get_op::none;
    }
}

}  // namespace orin::db::nosql::nosql_db
