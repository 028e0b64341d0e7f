// Splitting a command line of the binary engine's text forms (word form and
// numeric form) into at most 16 words, with the text engine's rules:
// the blank (0x20 only) separates bare words; a double quote outside a word
// opens a quoted word that may hold blanks and backslash escapes (\uXXXX,
// \UXXXXXXXX, \xHH, and the one-letter escapes); a character right after a
// closing quote starts a new word. A word's text is a view into the line, or
// for a quoted word with escapes into its unescaped copy (not terminated at
// its end); an empty quoted word ("") has no text and length 0, like an
// absent word.
// Thread safety: no state; the words belong to the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/command_tokenizer.h"
#include "engine/command_tokens.h"

namespace orin::db::nosql {

using nosql_db::command_token;
using nosql_db::token_view;
using nosql_db::unescaped_copies;

inline constexpr std::size_t max_command_words = 16;

// Splits `length` bytes of `text` into words[0 .. count) and answers count.
// 0 refuses the line: no word at all, a double quote inside a bare word, a
// quoted word still open at the end (also inside an escape), or more than
// 16 words (a 17th word, or any byte after the 16th word but the one blank
// that closes a bare word).
// Nothing is ever written past the 16 words. Quoted words with escapes view
// their copies in `copies` (allocated only then), which must outlive them.
// requires: text points to `length` readable bytes (may be null when 0).
std::size_t split_command(const char* text, std::uint64_t length, std::span<command_token, max_command_words> words,
                          unescaped_copies& copies);

// The words of one split line, read by position: a word past the last one
// reads as the empty text, like an empty quoted word. A cheap view; the
// words and the line must outlive it.
class word_list {
public:
    explicit word_list(std::span<const command_token> words) : words_(words) {}

    std::string_view text(std::size_t i) const { return i < words_.size() ? token_view(words_[i]) : std::string_view{}; }
    // A word is given when its text is not empty.
    bool given(std::size_t i) const { return !text(i).empty(); }

private:
    std::span<const command_token> words_;
};

}  // namespace orin::db::nosql
