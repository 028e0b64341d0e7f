// The tokens of one command: the tokenizer's six-token array with its count
// and the buffer of unescaped copies, released when the holder goes out of
// scope. Only the tokens a split finds are written; the array is not cleared
// beforehand. Not copyable (tokens may view the holder's copies).
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/command_tokenizer.h"

namespace orin::db::nosql::nosql_db {

struct command_tokens {
    command_token items[max_command_tokens];  // [0, count) hold the last split's tokens
    std::uint64_t count = 0;                  // tokens in use; 0 when the text did not split
    unescaped_copies copies;                  // viewed by quoted tokens with escapes

    command_tokens() = default;
    command_tokens(const command_tokens&) = delete;
    command_tokens& operator=(const command_tokens&) = delete;

    // Splits text[0, length) with the command tokenizer. false: the text
    // does not split (count is 0 then). The tokens view the text, which must
    // outlive their use.
    bool split(const char* text, std::uint64_t length);

    // requires: i < count.
    const command_token& operator[](std::uint64_t i) const { return items[i]; }
};

// The bytes of a token as a view (the unescaped text of a quoted token);
// valid while the token's bytes live (the command text, or the copies).
inline std::string_view token_view(const command_token& token) {
    return {token.text, static_cast<std::size_t>(token.length)};
}

// A token with no text: the op or argument that a command leaves out.
// Inline: every typed verb's arguments start out as it.
inline constexpr command_token absent_token{};
inline const command_token& empty_token() { return absent_token; }

}  // namespace orin::db::nosql::nosql_db
