// Splitting a text command into tokens, and the backslash escapes of quoted
// tokens.
// A command is at most six tokens separated by blanks (0x20 only; a tab is an
// ordinary byte). A token between double quotes may hold blanks and escapes;
// its unescaped copy is kept in the token itself. Nothing here reads past the
// length it is given: the command text needs no NUL byte after it.
// Thread safety: the functions keep no state; a token belongs to one caller.
#pragma once

#include "core/xstring.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace orin::db::nosql::nosql_db {

constexpr std::size_t max_command_tokens = 6;

// One token of a command.
// A bare token's text points into the command text at its first byte (the
// command's bytes run on behind it); it lives as long as the command text.
// A quoted token's text is its own unescaped copy, NUL-terminated, living as
// long as the token. A quoted token whose copy is empty has no text (null)
// and length 0, so it reads like a bare empty token.
// Not copyable or movable: a quoted token's text points into its own copy.
struct command_token {
    const char* text = nullptr;
    std::uint64_t length = 0;
    orin::xstr unescaped;  // empty for a bare token

    command_token() = default;
    command_token(const command_token&) = delete;
    command_token& operator=(const command_token&) = delete;

    // Back to the state of a new token; frees the unescaped copy.
    void destroy();

    // True iff the token was written in quotes and its unescaped text is not
    // empty.
    bool is_quoted() const { return !unescaped.is_empty(); }
};

// Splits `length` bytes of `text` into tokens 0 .. count - 1 and answers the
// count (1 to 6); answers 0 when the command is malformed: a seventh token, any
// byte after a sixth token that was closed by a blank, a double quote inside a
// bare token, a quote left open (also a backslash as the last byte inside
// quotes), or no token at all. On 0 the tokens are not to be used. Every token
// that is filled is first reset, so an array may be reused.
// requires: text points to at least `length` readable bytes (null when 0).
std::size_t command_tokenizer(const char* text, std::uint64_t length,
                              command_token (&tokens)[max_command_tokens]);

// The same split into at most tokens.size() tokens (the rules above with
// tokens.size() in place of six). The binary engine's word form uses it.
std::size_t split_tokens(const char* text, std::uint64_t length, std::span<command_token> tokens);

// Appends the unescaped form of `length` bytes at `bytes` to `target`:
// \u + 4 and \U + 8 hexadecimal digits become the code point in UTF-8 (a
// code point above 0x10FFFF ends the text: nothing further is appended);
// \x + 2 digits becomes that byte (0 when either is not a digit); \" \' \\ \a
// \b \f \n \r \t \v become their bytes; any other escape vanishes. In \u and
// \U a character that is not a hexadecimal digit counts as 0. An escape cut
// off by the end of the bytes (also a lone last backslash) appends nothing.
// requires: bytes points to at least `length` readable bytes.
void unescape_text(orin::xstr& target, const char* bytes, std::uint64_t length);

// The value of eight hexadecimal digits, most significant first; a character
// that is not a hexadecimal digit counts as 0.
// requires: eight readable characters.
std::uint32_t hex8_to_u32(const char* eight);

// The escapes of quoted command tokens, indexed by the character after the
// backslash minus `first`.
struct escape_table {
    std::uint8_t marker;  // an entry holding it means "no escape"
    std::uint8_t first;   // first character covered
    std::uint8_t last;    // last character covered
    std::array<std::uint8_t, 0x77 - 0x20 + 1> entries;
};

// The table of the ten escapes \" \' \\ \a \b \f \n \r \t \v; every other
// entry is the marker.
constexpr escape_table make_escape_table() {
    escape_table table{0x21, 0x20, 0x77, {}};
    table.entries.fill(table.marker);
    constexpr std::array<std::array<std::uint8_t, 2>, 10> escapes{{
        {'"', 0x22},
        {'\'', 0x27},
        {'\\', 0x5C},
        {'a', 0x07},
        {'b', 0x08},
        {'f', 0x0C},
        {'n', 0x0A},
        {'r', 0x0D},
        {'t', 0x09},
        {'v', 0x0B},
    }};
    for (const auto& [character, byte] : escapes) {
        table.entries[character - table.first] = byte;
    }
    return table;
}

}  // namespace orin::db::nosql::nosql_db
