/*
 * Matches the TOML lexical rules in code and pairs each matcher with its rule id in
 * toml_callbacks. Each matcher wraps the bytes left in a span, whose has and is checks keep every
 * read inside that count. It then ends in accept, which builds a childless token over the accepted
 * bytes, or in reject_at, which raises the shared furthest failure position and answers null. The
 * shared scanners answer indices rather than tokens, so each caller picks the position it reports.
 */
#include "grammar/toml_callbacks.h"

#include "core/date_time.h"
#include "grammar/grammar_matcher.h"
#include "grammar/grammar_node.h"
#include "grammar/toml_escape_table.h"
#include "grammar/toml_grammar_text.h"

namespace orin::toml {
namespace {

using orin::grammar::grammar_node;
using orin::grammar::rule_table;
using orin::grammar::token;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool is_binary_digit(char c) { return c == '0' || c == '1'; }
bool is_octal_digit(char c) { return c >= '0' && c <= '7'; }
bool is_bare_key_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || is_digit(c) || c == '_' ||
           c == '-';
}

// The bytes a callback may look at: [pos, pos + n).
struct span {
    const char* pos;
    std::uint64_t n;

    bool has(std::uint64_t i) const { return i < n; }
    // Testing i < n first makes a probe past the end simply false, so matchers can look ahead
    // without separate bounds checks.
    bool is(std::uint64_t i, char c) const { return i < n && pos[i] == c; }
    // True iff the NUL-terminated `word` stands at index i.
    bool starts_with_at(std::uint64_t i, const char* word) const {
        // An empty word is always found; a word that runs off the span fails at its first missing
        // byte.
        for (; *word != '\0'; ++word, ++i) {
            if (!is(i, *word)) {
                return false;
            }
        }
        return true;
    }
};

token* accept(const grammar_node* node, const char* pos, std::uint64_t length) {
    return orin::grammar::make_token(static_cast<std::int16_t>(node->kind - 2046), pos, length);
}

token* reject_at(const char* where) {
    orin::grammar::raise_furthest_failure(where);
    return nullptr;
}

// Index just past `count` hex digits from i, or the index of the first
// byte that is not one (possibly the end).
std::uint64_t scan_hex_digits(const span& s, std::uint64_t i, int count, bool* ok) {
    for (int k = 0; k < count; ++k, ++i) {
        if (!s.has(i) || !is_hex_digit(s.pos[i])) {
            *ok = false;
            return i;
        }
    }
    *ok = true;
    return i;
}

// The escape after the backslash at i, for keys (`with_hex` false) and
// strings (`with_hex` true).  Answers the index after it, or sets *ok false
// and answers the index to report.
std::uint64_t scan_escape(const span& s, std::uint64_t i, bool with_hex, bool* ok) {
    const std::uint64_t letter = i + 1;
    if (!s.has(letter)) {
        *ok = false;
        // A backslash that is the span's last byte is reported at the end of the span.
        return s.n;
    }
    const char c = s.pos[letter];
    if (toml_escape_byte(c) >= 0) {
        *ok = true;
        return letter + 1;
    }
    if (c == 'u') {
        return scan_hex_digits(s, letter + 1, 4, ok);
    }
    if (c == 'U') {
        return scan_hex_digits(s, letter + 1, 8, ok);
    }
    // \x is accepted only in strings; in a key it falls through and fails at the letter.
    if (c == 'x' && with_hex) {
        return scan_hex_digits(s, letter + 1, 2, ok);
    }
    *ok = false;
    return letter;
}

token* match_ws(const grammar_node* node, const char* pos, const std::uint64_t* remaining,
                const rule_table&) {
    const span s{pos, *remaining};
    std::uint64_t i = 0;
    while (s.is(i, ' ') || s.is(i, '\t')) {
        ++i;
    }
    // An empty run fails at pos, so ws never yields a zero-length token.
    return i == 0 ? reject_at(pos) : accept(node, pos, i);
}

bool is_comment_byte(char c) {
    const auto b = static_cast<unsigned char>(c);
    // Tab and every byte from space upward except DEL are allowed, so bytes 0x80 and above pass as
    // comment text and other control bytes stop the comment.
    return b == 0x09 || (b >= 0x20 && b != 0x7F);
}

token* match_line_comment(const grammar_node* node, const char* pos,
                          const std::uint64_t* remaining, const rule_table&) {
    const span s{pos, *remaining};
    if (!s.is(0, '#')) {
        return reject_at(pos);
    }
    std::uint64_t i = 1;
    while (s.has(i) && is_comment_byte(pos[i])) {
        ++i;
    }
    // The comment must end in a line break, which the token includes; a comment running to the end
    // of input is rejected at the end.
    if (s.is(i, '\n')) {
        return accept(node, pos, i + 1);
    }
    if (s.is(i, '\r')) {
        // A lone carriage return is reported at the byte after it.
        return s.is(i + 1, '\n') ? accept(node, pos, i + 2) : reject_at(pos + i + 1);
    }
    return reject_at(pos + i);
}

token* match_quoted_key(const grammar_node* node, const char* pos,
                        const std::uint64_t* remaining, const rule_table&) {
    const span s{pos, *remaining};
    if (s.is(0, '\'')) {
        // A literal key ends at the next single quote, with no escapes; an unclosed one is
        // reported just after its opening quote.
        for (std::uint64_t i = 1; s.has(i); ++i) {
            if (pos[i] == '\'') {
                return accept(node, pos, i + 1);
            }
        }
        return reject_at(pos + 1);
    }
    if (!s.is(0, '"')) {
        return reject_at(pos);
    }
    std::uint64_t i = 1;
    while (s.has(i)) {
        if (pos[i] == '"') {
            return accept(node, pos, i + 1);
        }
        if (pos[i] == '\\') {
            bool ok = false;
            i = scan_escape(s, i, false, &ok);
            if (!ok) {
                return reject_at(pos + i);
            }
            continue;
        }
        ++i;
    }
    // A basic key with no closing quote fails at the end of the span.
    return reject_at(pos + s.n);
}

token* match_bare_key(const grammar_node* node, const char* pos, const std::uint64_t* remaining,
                      const rule_table&) {
    const span s{pos, *remaining};
    std::uint64_t i = 0;
    while (s.has(i) && is_bare_key_char(pos[i])) {
        ++i;
    }
    return i == 0 ? reject_at(pos) : accept(node, pos, i);
}

// A multi-line basic string (`multi_line`) or a basic string, from the
// byte after its opening quotes.
token* scan_basic_string(const grammar_node* node, const span& s, std::uint64_t i,
                         bool multi_line) {
    while (s.has(i)) {
        const char c = s.pos[i];
        if (c == '\\') {
            // In a multi-line string, a backslash followed by LF is consumed here as a pair; the
            // blanks after it are left to the plain-byte path.
            if (multi_line && s.is(i + 1, '\n')) {
                i += 2;
                continue;
            }
            if (multi_line && s.is(i + 1, '\r')) {
                // Backslash CR LF is consumed as three bytes. Backslash CR followed by any other
                // byte advances past the backslash alone. One that ends the span fails there.
                if (s.is(i + 2, '\n')) {
                    i += 3;
                } else if (s.has(i + 2)) {
                    i += 1;  // only the backslash; the carriage return is content
                } else {
                    return reject_at(s.pos + s.n);
                }
                continue;
            }
            bool ok = false;
            i = scan_escape(s, i, true, &ok);
            if (!ok) {
                return reject_at(s.pos + i);
            }
            continue;
        }
        // In multi-line mode a single or doubled quote is content and only three in a row close
        // the string, with the token running from the opening quotes.
        if (multi_line && s.starts_with_at(i, "\"\"\"")) {
            return accept(node, s.pos, i + 3);
        }
        if (!multi_line && c == '"') {
            return accept(node, s.pos, i + 1);
        }
        ++i;
    }
    return reject_at(s.pos + s.n);
}

token* match_string(const grammar_node* node, const char* pos, const std::uint64_t* remaining,
                    const rule_table&) {
    if (pos == nullptr || *remaining == 0) {
        return nullptr;
    }
    const span s{pos, *remaining};
    // The three-quote forms are tested first because the one-quote test would also accept their
    // first two bytes as an empty string.
    if (s.starts_with_at(0, "\"\"\"")) {
        return scan_basic_string(node, s, 3, true);
    }
    if (s.starts_with_at(0, "'''")) {
        // With only the opening three quotes left, the failure is reported just past them.
        if (!s.has(3)) {
            return reject_at(pos + 3);
        }
        // The search starts at 3, so closing quotes may follow the opener directly: '''''' is
        // accepted with length 6.
        for (std::uint64_t i = 3; i + 3 <= s.n; ++i) {
            if (s.starts_with_at(i, "'''")) {
                return accept(node, pos, i + 3);
            }
        }
        return reject_at(pos + s.n);
    }
    if (s.is(0, '"')) {
        return scan_basic_string(node, s, 1, false);
    }
    if (s.is(0, '\'')) {
        for (std::uint64_t i = 1; s.has(i); ++i) {
            if (pos[i] == '\'') {
                return accept(node, pos, i + 1);
            }
        }
        return reject_at(pos + 1);
    }
    return reject_at(pos);
}

// Digits from i: a digit, then digits, each digit may be followed by one "_";
// a "_" not followed by a digit ends the token and belongs to it.  Answers
// the end index, or 0 when no digit stands at i.
std::uint64_t scan_digits(const span& s, std::uint64_t i, bool (*is_valid)(char)) {
    // Answering 0 can mean failure because a real end index is always past i, and callers start at
    // 0 or 2.
    if (!s.has(i) || !is_valid(s.pos[i])) {
        return 0;
    }
    ++i;
    while (s.has(i)) {
        if (is_valid(s.pos[i])) {
            ++i;
        } else if (s.pos[i] == '_') {
            ++i;
            if (!s.has(i) || !is_valid(s.pos[i])) {
                break;
            }
        } else {
            break;
        }
    }
    return i;
}

token* match_prefixed_number(const grammar_node* node, const char* pos,
                             std::uint64_t remaining, const char* prefix,
                             bool (*is_valid)(char)) {
    const span s{pos, remaining};
    if (!s.starts_with_at(0, prefix)) {
        return reject_at(pos);
    }
    // Digits start at index 2, just past the two-byte prefix; a prefix with no digit after it
    // fails at pos, not at the missing digit.
    const std::uint64_t end = scan_digits(s, 2, is_valid);
    return end == 0 ? reject_at(pos) : accept(node, pos, end);
}

token* match_uint_bin(const grammar_node* node, const char* pos, const std::uint64_t* remaining,
                      const rule_table&) {
    return match_prefixed_number(node, pos, *remaining, "0b", is_binary_digit);
}

token* match_uint_hex(const grammar_node* node, const char* pos, const std::uint64_t* remaining,
                      const rule_table&) {
    return match_prefixed_number(node, pos, *remaining, "0x", is_hex_digit);
}

token* match_uint_oct(const grammar_node* node, const char* pos, const std::uint64_t* remaining,
                      const rule_table&) {
    return match_prefixed_number(node, pos, *remaining, "0o", is_octal_digit);
}

token* match_uint_dec(const grammar_node* node, const char* pos, const std::uint64_t* remaining,
                      const rule_table&) {
    const std::uint64_t end = scan_digits(span{pos, *remaining}, 0, is_digit);
    return end == 0 ? reject_at(pos) : accept(node, pos, end);
}

// Index of the first byte of `pattern` (digits as 'D') that s does not
// follow, or the pattern's length when all follow.
std::uint64_t pattern_break(const span& s, const char* pattern) {
    std::uint64_t i = 0;
    for (; pattern[i] != '\0'; ++i) {
        const bool fits = s.has(i) && (pattern[i] == 'D' ? is_digit(s.pos[i]) : s.pos[i] == pattern[i]);
        if (!fits) {
            return i;
        }
    }
    return i;
}

unsigned two_digits(const char* p) {
    return static_cast<unsigned>(p[0] - '0') * 10 + static_cast<unsigned>(p[1] - '0');
}

token* match_local_date(const grammar_node* node, const char* pos,
                        const std::uint64_t* remaining, const rule_table&) {
    const span s{pos, *remaining};
    const std::uint64_t broken = pattern_break(s, "DDDD-DD-DD");
    if (broken < 10) {
        return reject_at(pos + broken);
    }
    // The year is built from two digit pairs; "0400" gives 4 * 100 + 0 = 400.
    const auto year = static_cast<std::uint16_t>(two_digits(pos) * 100 + two_digits(pos + 2));
    const unsigned month = two_digits(pos + 5);
    const unsigned day = two_digits(pos + 8);
    if (month < 1 || month > 12) {
        return reject_at(pos + 5);
    }
    // The day limit comes from orin::days_in_month for this year and month; a bad month is
    // reported at index 5 and a bad day at index 8.
    if (day < 1 || day > orin::days_in_month(year, static_cast<std::uint8_t>(month))) {
        return reject_at(pos + 8);
    }
    return accept(node, pos, 10);
}

token* match_local_time(const grammar_node* node, const char* pos,
                        const std::uint64_t* remaining, const rule_table&) {
    const span s{pos, *remaining};
    const std::uint64_t broken = pattern_break(s, "DD:DD:DD");
    if (broken < 8) {
        return reject_at(pos + broken);
    }
    // Hours run from 0 to 23, and minutes and seconds from 0 to 59; each error is reported at the
    // start of its pair.
    if (two_digits(pos) > 23) {
        return reject_at(pos);
    }
    if (two_digits(pos + 3) > 59) {
        return reject_at(pos + 3);
    }
    if (two_digits(pos + 6) > 59) {
        return reject_at(pos + 6);
    }
    std::uint64_t end = 8;
    if (s.is(8, '.')) {
        end = 9;
        while (s.has(end) && is_digit(pos[end])) {
            ++end;
        }
        // A fraction needs at least three digits: "12:00:00.5" fails at 10, just past its one
        // digit, while "12:00:00.500" is accepted with length 12.
        if (end - 9 < 3) {
            return reject_at(pos + end);
        }
    }
    return accept(node, pos, end);
}

}  // namespace

const orin::grammar::callback_registration toml_callbacks[toml_callback_count] = {
    {rule_ws, match_ws},
    {rule_line_comment, match_line_comment},
    {rule_quoted_key, match_quoted_key},
    {rule_bare_key, match_bare_key},
    {rule_string, match_string},
    {rule_uint_bin, match_uint_bin},
    {rule_uint_hex, match_uint_hex},
    {rule_uint_dec, match_uint_dec},
    {rule_uint_oct, match_uint_oct},
    {rule_local_date, match_local_date},
    {rule_local_time, match_local_time},
};

}  // namespace orin::toml
