/*
 * Turns matched TOML tokens into values: string bodies with their escapes decoded into an xstr,
 * key tokens into their parts, and integer, float, date and time tokens into numbers and orin date
 * and time values. The string functions stop quietly on a malformed escape rather than report it.
 * Basic and multi-line bodies copy plain bytes and hand the bytes after each backslash to
 * convert_escape.
 */
#include "grammar/toml_convert.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "grammar/toml_escape_table.h"
#include "grammar/toml_grammar_text.h"

namespace orin::toml {
namespace {

using orin::grammar::token;

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void append_bytes(orin::xstr& out, const char* bytes, std::uint64_t n) {
    if (n == 0) {
        return;
    }
    const std::uint64_t old = out.size;
    // The string is grown first and then written in its new tail, so the bytes go after whatever
    // out already held.
    out.resize(old + n, 0);
    std::memcpy(out.data + old, bytes, n);
}

void append_byte(orin::xstr& out, char c) { append_bytes(out, &c, 1); }

// Reads `count` hex digits at p (within n bytes); false when one is missing.
bool read_hex(const char* p, std::uint64_t n, int count, std::uint32_t* value) {
    if (n < static_cast<std::uint64_t>(count)) {
        return false;
    }
    std::uint32_t v = 0;
    for (int i = 0; i < count; ++i) {
        const int digit = hex_value(p[i]);
        if (digit < 0) {
            return false;
        }
        // For example, "00e9" builds 0, 0, 14 and then 14 * 16 + 9 = 233.
        v = v * 16 + static_cast<std::uint32_t>(digit);
    }
    *value = v;
    return true;
}

void append_utf8(orin::xstr& out, std::uint32_t cp) {
    char bytes[4];
    std::uint64_t n = 0;
    // Standard UTF-8 uses one byte below 0x80, two below 0x800, three below 0x10000 and four
    // otherwise; 233 encodes as 0xC3 0xA9.
    if (cp < 0x80) {
        bytes[n++] = static_cast<char>(cp);
    } else if (cp < 0x800) {
        bytes[n++] = static_cast<char>(0xC0 | (cp >> 6));
        bytes[n++] = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        bytes[n++] = static_cast<char>(0xE0 | (cp >> 12));
        bytes[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        bytes[n++] = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        bytes[n++] = static_cast<char>(0xF0 | (cp >> 18));
        bytes[n++] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        bytes[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        bytes[n++] = static_cast<char>(0x80 | (cp & 0x3F));
    }
    append_bytes(out, bytes, n);
}

// Converts the escape whose letter is at p[0] (n bytes from there on).
// Answers the bytes consumed after the backslash, or 0 to end the body.
std::uint64_t convert_escape(const char* p, std::uint64_t n, orin::xstr& out) {
    const char letter = p[0];
    // The letters x, u and U take 2, 4 and 8 hex digits; other letters take none.
    const int hex_count = letter == 'x' ? 2 : letter == 'u' ? 4 : letter == 'U' ? 8 : 0;
    std::uint32_t value = 0;
    if (hex_count > 0 && read_hex(p + 1, n - 1, hex_count, &value)) {
        if (letter == 'x') {
            // \x appends its value as one raw byte, not as UTF-8.
            append_byte(out, static_cast<char>(value));
        } else if (value > 0x10FFFF) {
            return 0;
        } else {
            append_utf8(out, value);
        }
        return 1 + static_cast<std::uint64_t>(hex_count);
    }
    // When the hex digits are short or invalid, the letter falls through to the single-letter
    // table; a letter the table does not know appends nothing but still consumes 1.
    const int byte = toml_escape_byte(letter);
    if (byte >= 0) {
        append_byte(out, static_cast<char>(byte));
    }
    return 1;
}

// Length of a line break at p ("\n" or "\r\n"), 0 when none.
std::uint64_t line_break_at(const char* p, std::uint64_t n) {
    if (n >= 1 && p[0] == '\n') return 1;
    if (n >= 2 && p[0] == '\r' && p[1] == '\n') return 2;
    return 0;
}

// A multi-line basic body: like a basic body, but a backslash that ends a
// line joins it with the next, dropping the tabs and spaces that follow.
void convert_multi_line_body(const char* text, std::uint64_t n, orin::xstr& out) {
    std::uint64_t i = 0;
    while (i < n) {
        if (text[i] != '\\') {
            append_byte(out, text[i]);
            ++i;
            continue;
        }
        // A backslash before a line break drops the break and any spaces and tabs after it, but
        // not a further line break.
        if (const std::uint64_t br = line_break_at(text + i + 1, n - i - 1)) {
            i += 1 + br;
            while (i < n && (text[i] == ' ' || text[i] == '\t')) {
                ++i;
            }
            continue;
        }
        if (i + 1 >= n) {
            return;
        }
        const std::uint64_t used = convert_escape(text + i + 1, n - i - 1, out);
        if (used == 0) {
            return;
        }
        i += 1 + used;
    }
}

bool starts_with_three(const char* text, std::uint64_t n, char quote) {
    return n >= 3 && text[0] == quote && text[1] == quote && text[2] == quote;
}

// The content of a multi-line token between its three-quote delimiters,
// without a line break right after the opener.
void multi_line_content(const char* text, std::uint64_t n, const char** begin,
                        std::uint64_t* length) {
    std::uint64_t first = 3;
    // The last three bytes are the closing quotes; a token shorter than 6 bytes gets empty
    // content.
    const std::uint64_t last = n >= 6 ? n - 3 : 3;
    // Only one line break right after the opener is dropped: for a 9-byte token holding """, LF,
    // ab and """, begin is index 4 and length is 2.
    first += line_break_at(text + first, last - first);
    *begin = text + first;
    *length = last - first;
}

// The number child of an integer or float token and the sign before it.
const token* number_after_sign(const token* t, bool* negative) {
    *negative = false;
    if (t->child_count() == 0) {
        return t;
    }
    const token* first = t->child(0);
    // A terminal first child followed by another child is read as the sign; otherwise the first
    // child is the number itself.
    if (first->kind == orin::grammar::token_terminal && t->child_count() > 1) {
        *negative = first->start[0] == '-';
        return t->child(1);
    }
    return first;
}

// The C locale, so that "." is the decimal point whatever the process
// locale says; made once and kept for the process.
locale_t c_numeric_locale() {
    // The static is made once; if newlocale fails, bad_alloc escapes and a later call tries the
    // initialisation again.
    static const locale_t c_locale = [] {
        const locale_t made = newlocale(LC_NUMERIC_MASK, "C", locale_t{});
        if (made == locale_t{}) {
            throw std::bad_alloc();
        }
        return made;
    }();
    return c_locale;
}

unsigned digits_value(const char* p, int count) {
    unsigned v = 0;
    for (int i = 0; i < count; ++i) {
        v = v * 10 + static_cast<unsigned>(p[i] - '0');
    }
    return v;
}

}  // namespace

void convert_basic_body(const char* text, std::uint64_t length, orin::xstr& out) {
    std::uint64_t i = 0;
    while (i < length) {
        if (text[i] != '\\') {
            append_byte(out, text[i]);
            ++i;
            continue;
        }
        if (i + 1 >= length) {
            return;
        }
        const std::uint64_t used = convert_escape(text + i + 1, length - i - 1, out);
        if (used == 0) {
            return;
        }
        i += 1 + used;
    }
}

void convert_string(const char* text, std::uint64_t n, orin::xstr& out) {
    // Each form needs at least its two quotes; anything shorter, or starting with another byte,
    // appends nothing.
    if (n >= 2 && text[0] == '"') {
        if (!starts_with_three(text, n, '"')) {
            convert_basic_body(text + 1, n - 2, out);
            return;
        }
        const char* begin = nullptr;
        std::uint64_t length = 0;
        multi_line_content(text, n, &begin, &length);
        convert_multi_line_body(begin, length, out);
        return;
    }
    if (n >= 2 && text[0] == '\'') {
        if (!starts_with_three(text, n, '\'')) {
            append_bytes(out, text + 1, n - 2);
            return;
        }
        const char* begin = nullptr;
        std::uint64_t length = 0;
        multi_line_content(text, n, &begin, &length);
        append_bytes(out, begin, length);
    }
}

void key_parts(const token* key, orin::xvector<orin::xstr>& parts) {
    auto add_part = [&parts](const token* part) {
        orin::xstr text;
        // A basic quoted key goes through convert_basic_body, a literal quoted key is copied
        // without its quotes, and a bare key is copied as it stands.
        if (part->kind == token_kind(rule_quoted_key) && part->start[0] == '"') {
            convert_basic_body(part->start + 1, part->length - 2, text);
        } else if (part->kind == token_kind(rule_quoted_key)) {
            append_bytes(text, part->start + 1, part->length - 2);
        } else {
            append_bytes(text, part->start, part->length);
        }
        parts.push_back(std::move(text));
    };
    // The key token either wraps its form in one child or is that form itself.
    const token* inner = key->child_count() > 0 ? key->child(0) : key;
    if (inner->kind != token_kind(rule_dotted_key)) {
        add_part(inner);
        return;
    }
    for (std::uint64_t i = 0; i < inner->child_count(); ++i) {
        const token* part = inner->child(i);
        // Only key parts are kept, so the dot separators and any other children between them are
        // skipped.
        if (part->kind == token_kind(rule_quoted_key) || part->kind == token_kind(rule_bare_key)) {
            add_part(part);
        }
    }
}

std::int64_t convert_integer(const token* integer) {
    bool negative = false;
    const token* digits = number_after_sign(integer, &negative);
    const char* p = digits->start;
    const char* end = digits->end();
    std::uint64_t base = 10;
    if (digits->kind == token_kind(rule_uint_bin)) {
        base = 2;
    } else if (digits->kind == token_kind(rule_uint_hex)) {
        base = 16;
    } else if (digits->kind == token_kind(rule_uint_oct)) {
        base = 8;
    }
    if (base != 10) {
        p += 2;
    }
    std::uint64_t value = 0;
    for (; p < end; ++p) {
        // Underscores are skipped, so hex "0xff_ff" gives 65535.
        if (*p != '_') {
            value = value * base + static_cast<std::uint64_t>(hex_value(*p));
        }
    }
    if (negative) {
        // Negating in unsigned arithmetic wraps modulo 2^64, so a magnitude of 2^63 becomes the
        // int64 minimum after the cast.
        value = 0 - value;
    }
    return static_cast<std::int64_t>(value);
}

double convert_float(const token* number) {
    bool negative = false;
    const token* body = number_after_sign(number, &negative);
    if (body->kind == token_kind(rule_float_special)) {
        // A special body beginning with 'n' is NaN; any other special body is infinity.
        const double special = body->start[0] == 'n' ? std::numeric_limits<double>::quiet_NaN()
                                                     : std::numeric_limits<double>::infinity();
        return number->start[0] == '-' ? special * -1 : special;
    }
    constexpr std::uint64_t max_float_text = 95;
    char text[max_float_text + 1];
    std::uint64_t n = 0;
    // At most 95 non-underscore bytes are copied, so the buffer always has room for the NUL;
    // longer text is cut there.
    for (const char* p = number->start; p < number->end() && n < max_float_text; ++p) {
        if (*p != '_') {
            text[n++] = *p;
        }
    }
    text[n] = '\0';
    // strtod_l with the C locale reads '.' as the decimal point.
    return strtod_l(text, nullptr, c_numeric_locale());
}

orin::date convert_date(const char* text) {
    return orin::date(static_cast<std::uint16_t>(digits_value(text, 4)),
                      static_cast<std::uint8_t>(digits_value(text + 5, 2)),
                      static_cast<std::uint8_t>(digits_value(text + 8, 2)));
}

orin::time convert_time(const char* text, std::uint64_t length) {
    std::uint32_t fraction = 0;
    if (length > 9 && text[8] == '.') {
        int digits = 0;
        // The fraction becomes nanoseconds: up to nine digits are read and any further ones
        // dropped, then the value is padded to nine places, so ".500" gives 500000000.
        for (std::uint64_t i = 9; i < length && digits < 9; ++i, ++digits) {
            fraction = fraction * 10 + static_cast<std::uint32_t>(text[i] - '0');
        }
        for (; digits < 9; ++digits) {
            fraction *= 10;
        }
    }
    return orin::time(static_cast<std::uint8_t>(digits_value(text, 2)),
                      static_cast<std::uint8_t>(digits_value(text + 3, 2)),
                      static_cast<std::uint8_t>(digits_value(text + 6, 2)), fraction);
}

}  // namespace orin::toml
