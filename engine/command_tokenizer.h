// Splitting a text command into tokens, and the backslash escapes of quoted
// tokens.
// A command is at most six tokens separated by blanks (0x20 only; a tab is an
// ordinary byte). A token between double quotes may hold blanks and escapes.
// Tokens are views: a bare token, and a quoted token without a backslash,
// view the command's own bytes; a quoted token with escapes views its
// unescaped copy, kept in one buffer per split. Nothing here reads past the
// length it is given: the command text needs no NUL byte after it.
// Thread safety: the functions keep no state; tokens belong to one caller.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace orin::db::nosql::nosql_db {

constexpr std::size_t max_command_tokens = 6;

// One token of a command: a view of its bytes, in the command text or in the
// split's unescaped copies, neither of them NUL-terminated; valid while both
// live. A quoted token whose text is empty reads like an absent token: no
// text (null), length 0, not quoted.
// A cheap value, copied freely. Left uninitialised by default (arrays of
// tokens are filled by the split); `command_token{}` is the absent token.
struct command_token {
    const char* text;
    std::uint64_t length;
    bool quoted;  // written in quotes, and its text is not empty

    bool is_quoted() const { return quoted; }
};

// The unescaped copies of one split's quoted tokens that hold escapes, back
// to back in one buffer. The first such token allocates it, sized for the
// rest of the command: unescaping never lengthens a text, so every later
// copy fits and no copy moves.
using unescaped_copies = std::unique_ptr<char[]>;

// Splits `length` bytes of `text` into tokens 0 .. count - 1 and answers the
// count (1 to 6); answers 0 when the command is malformed: a seventh token, any
// byte after a sixth token that was closed by a blank, a double quote inside a
// bare token, a quote left open (also a backslash as the last byte inside
// quotes), or no token at all. On 0 the tokens are not to be used. Tokens
// past the count are not written. When a quoted token holds a backslash,
// `copies` gets a new buffer for the unescaped copies (its former buffer is
// freed); otherwise it is left alone and nothing is allocated.
// requires: text points to at least `length` readable bytes (null when 0).
std::size_t command_tokenizer(const char* text, std::uint64_t length, command_token (&tokens)[max_command_tokens],
                              unescaped_copies& copies);

// The same split into at most tokens.size() tokens (the rules above with
// tokens.size() in place of six). The binary engine's word form uses it.
std::size_t split_tokens(const char* text, std::uint64_t length, std::span<command_token> tokens,
                         unescaped_copies& copies);

// Writes the unescaped form of `length` bytes at `bytes` to `out` and
// answers how many bytes it wrote, never more than `length` (no escape
// yields more bytes than it spans): \u + 4 and \U + 8 hexadecimal digits
// become the code point in UTF-8 (a code point above 0x10FFFF ends the text:
// nothing further is written); \x + 2 digits becomes that byte (0 when
// either is not a digit); \" \' \\ \a \b \f \n \r \t \v become their bytes;
// any other escape vanishes. In \u and \U a character that is not a
// hexadecimal digit counts as 0. An escape cut off by the end of the bytes
// (also a lone last backslash) writes nothing.
// requires: bytes points to `length` readable bytes, out to `length`
// writable ones.
std::uint64_t unescape_text(char* out, const char* bytes, std::uint64_t length);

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
