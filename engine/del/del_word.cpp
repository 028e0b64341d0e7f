/*
 * Maps a del operation word to its enum by its first byte and length. One or two further bytes are
 * checked only where words with the same first byte and length differ. No other bytes are
 * compared, so any text of a matching shape is accepted.
 */
#include "engine/del/del_word.h"

namespace orin::db::nosql::nosql_db {
namespace {

del_word read_l_word(const char* text, std::uint64_t length) {
    switch (length) {
        case 2:
            return text[1] == 't' ? del_word::lt : del_word::le;
        case 4:
            if (text[1] == 'a') return del_word::last;
            // The second byte picks the family and the fourth picks the bound: "lt?t" gives ltgt,
            // and "lt" followed by any other two bytes gives ltge.
            if (text[1] == 't') return text[3] == 't' ? del_word::ltgt : del_word::ltge;
            if (text[1] == 'e') return text[3] == 't' ? del_word::legt : del_word::lege;
            return del_word::none;
        case 6:
            return del_word::last_k;
        default:
            return del_word::none;
    }
}

del_word read_m_word(const char* text, std::uint64_t length) {
    if (length == 3) return text[2] == 'n' ? del_word::min : del_word::max;
    if (length == 5) return text[2] == 'n' ? del_word::min_k : del_word::max_k;
    return del_word::none;
}

}  // namespace

del_word read_del_word(const char* text, std::uint64_t length) {
    if (length == 0) return del_word::none;
    switch (text[0]) {
        case 'a': return del_word::all;
        case 'e': return del_word::eq;
        case 'f':
            if (length == 5) return del_word::first;
            return length == 7 ? del_word::first_k : del_word::none;
        // Only the last byte decides, at any length: a g word ending in t is gt, and any other g
        // word is ge.
        case 'g': return text[length - 1] == 't' ? del_word::gt : del_word::ge;
        case 'l': return read_l_word(text, length);
        case 'm': return read_m_word(text, length);
        case 'n': return length == 3 ? del_word::nth : del_word::none;
        case 'p': return del_word::ptr;
        case 'r': return del_word::range;
        default: return del_word::none;
    }
}

}  // namespace orin::db::nosql::nosql_db
