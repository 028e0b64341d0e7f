/*
 * Decides from the first byte, and for h and m from the length or last byte, whether the typed
 * verbs serve a container of that kind.
 */
#include "engine/kind_check.h"

namespace orin::db::nosql::nosql_db {

bool kind_takes_typed_verbs(const char* text, std::uint64_t length) {
    if (length == 0) return false;
    switch (text[0]) {
        case 'd':
        case 'l':
        case 'q':
        case 's':
        case 't':
        case 'v':
            return true;
        case 'h':
            // Any other length of an h name is refused.
            return length == 4 || length == 7 || length == 9;
        case 'm':
            return length == 3 || text[length - 1] == 'p' || text[length - 1] == 't';
        default:
            return false;
    }
}

}  // namespace orin::db::nosql::nosql_db
