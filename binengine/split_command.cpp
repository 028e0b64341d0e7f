/*
 * Forwards the split to the text engine's tokenizer, so both engines split lines by the same
 * rules.
 */
#include "binengine/split_command.h"

namespace orin::db::nosql {

std::size_t split_command(const char* text, std::uint64_t length, std::span<command_token, max_command_words> words,
                          unescaped_copies& copies) {
    return nosql_db::split_tokens(text, length, words, copies);
}

}  // namespace orin::db::nosql
