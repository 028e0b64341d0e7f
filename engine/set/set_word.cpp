/*
 * Maps a set operation word to a set_word by branching on its first byte, then on its length and
 * at most two fixed bytes or its last byte. Words starting with l and m have their own helpers.
 */
#include "engine/set/set_word.h"

namespace orin::db::nosql::nosql_db {
namespace {

set_word read_l_word(const char* text, std::uint64_t length) {
    switch (length) {
        case 2:
            return text[1] == 't' ? set_word::lt : set_word::le;
        case 4:
            if (text[1] == 'a') return set_word::last;
            // With four bytes, the second byte picks last, the lt forms or the le forms, and a
            // fourth byte t picks the gt form: "ltge" gives ltge, "legt" gives legt.
            if (text[1] == 't') return text[3] == 't' ? set_word::ltgt : set_word::ltge;
            if (text[1] == 'e') return text[3] == 't' ? set_word::legt : set_word::lege;
            return set_word::none;
        case 6:
            return set_word::last_k;
        default:
            return set_word::none;
    }
}

set_word read_m_word(const char* text, std::uint64_t length) {
    // A third byte n picks min over max, so "min" gives min and "max" gives max; the five-byte
    // forms add _k.
    if (length == 3) return text[2] == 'n' ? set_word::min : set_word::max;
    if (length == 5) return text[2] == 'n' ? set_word::min_k : set_word::max_k;
    return set_word::none;
}

}  // namespace

set_word read_set_word(const char* text, std::uint64_t length) {
    if (length == 0) return set_word::none;
    switch (text[0]) {
        case 'a': return set_word::all;
        case 'e': return set_word::eq;
        case 'f':
            if (length == 5) return set_word::first;
            return length == 7 ? set_word::first_k : set_word::none;
        case 'g': return text[length - 1] == 't' ? set_word::gt : set_word::ge;
        case 'l': return read_l_word(text, length);
        case 'm': return read_m_word(text, length);
        case 'n': return length == 3 ? set_word::nth : set_word::none;
        case 'r': return set_word::range;
        // Words of up to three bytes read as val, so "val" gives val and "value" gives value.
        case 'v': return length <= 3 ? set_word::val : set_word::value;
        default: return set_word::none;
    }
}

}  // namespace orin::db::nosql::nosql_db
