/*
 * Fills the holder's tokens through split_tokens and keeps the count, where zero means the text
 * was refused.
 */
#include "engine/command_tokens.h"

namespace orin::db::nosql::nosql_db {

bool command_tokens::split(const char* text, std::uint64_t length) {
    count = split_tokens(text, length, items, copies);
    return count != 0;
}

}  // namespace orin::db::nosql::nosql_db
