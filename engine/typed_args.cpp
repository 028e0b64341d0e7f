#include "engine/typed_args.h"

#include <limits>

#include "core/int_parse.h"
#include "core/text_convert.h"
#include "engine/float_text.h"

namespace orin::db::nosql::nosql_db {

namespace {

// A length-0 token may carry a null pointer; the parsers get a real text.
const char* text_of(const command_token& token) { return token.length == 0 ? "" : token.text; }

bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_decimal_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(char c) { return is_decimal_digit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }

// True iff every byte of text[0, n) belongs to the integer form: blanks, one
// sign, a base prefix, digits. The parsers stop reading at an overflow and
// report the whole length as read, so a saturated value is checked here
// before it is accepted: "99999999999x" is refused like "12x".
bool is_whole_numeral(const char* text, std::uint64_t n) {
    std::uint64_t i = 0;
    while (i < n && is_blank(text[i])) ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    bool hex = false;
    if (n - i >= 2 && text[i] == '0' && ((text[i + 1] | 0x20) == 'x' || (text[i + 1] | 0x20) == 'b')) {
        hex = (text[i + 1] | 0x20) == 'x';
        i += 2;
    }
    for (; i < n; ++i) {
        if (!(hex ? is_hex_digit(text[i]) : is_decimal_digit(text[i]))) return false;
    }
    return true;
}

// Runs a bounded integer parser and accepts its value only when it stopped
// at the token's end and, for a value at the type's limits (where an
// overflow ends the parse early), when the whole token is a numeral.
template <typename Parsed, typename Parser>
bool read_whole(const command_token& token, Parsed& value, Parser parse) {
    std::uint64_t stop = 0;
    value = parse(text_of(token), token.length, &stop);
    if (stop != token.length) return false;
    const bool at_limit =
        value == std::numeric_limits<Parsed>::max() || value == std::numeric_limits<Parsed>::min();
    return !at_limit || is_whole_numeral(token.text, token.length);
}

template <typename Narrow>
bool read_signed_narrow(const command_token& token, Narrow& out) {
    std::int32_t value = 0;
    if (!read_whole(token, value, [](const char* t, std::uint64_t n, std::uint64_t* s) {
            return orin::str_to_i32(t, n, s);
        })) {
        return false;
    }
    out = static_cast<Narrow>(value);  // keeps the low bits (two's complement)
    return true;
}

template <typename Narrow>
bool read_unsigned_narrow(const command_token& token, Narrow& out) {
    std::uint32_t value = 0;
    if (!read_whole(token, value, [](const char* t, std::uint64_t n, std::uint64_t* s) {
            return orin::str_to_u32(t, n, s);
        })) {
        return false;
    }
    out = static_cast<Narrow>(value);
    return true;
}

template <typename Floating>
bool read_floating(const command_token& token, Floating& out) {
    Floating value{};
    if (read_float_prefix(text_of(token), token.length, value) != token.length) return false;
    out = value;
    return true;
}

}  // namespace

bool parse_typed_token(const command_token& token, std::int8_t& out) { return read_signed_narrow(token, out); }
bool parse_typed_token(const command_token& token, std::int16_t& out) { return read_signed_narrow(token, out); }
bool parse_typed_token(const command_token& token, std::int32_t& out) { return read_signed_narrow(token, out); }

bool parse_typed_token(const command_token& token, std::int64_t& out) {
    std::int64_t value = 0;
    if (!read_whole(token, value, [](const char* t, std::uint64_t n, std::uint64_t* s) {
            return orin::str_to_i64(t, n, s);
        })) {
        return false;
    }
    out = value;
    return true;
}

bool parse_typed_token(const command_token& token, std::uint8_t& out) { return read_unsigned_narrow(token, out); }
bool parse_typed_token(const command_token& token, std::uint16_t& out) { return read_unsigned_narrow(token, out); }
bool parse_typed_token(const command_token& token, std::uint32_t& out) { return read_unsigned_narrow(token, out); }

bool parse_typed_token(const command_token& token, std::uint64_t& out) {
    std::uint64_t value = 0;
    if (!read_whole(token, value, [](const char* t, std::uint64_t n, std::uint64_t* s) {
            return orin::str_to_u64(t, n, s);
        })) {
        return false;
    }
    out = value;
    return true;
}

bool parse_typed_token(const command_token& token, float& out) { return read_floating(token, out); }
bool parse_typed_token(const command_token& token, double& out) { return read_floating(token, out); }

bool parse_typed_token(const command_token& token, orin::date& out) {
    orin::date value;
    if (!orin::date::parse(value, text_of(token), static_cast<std::int64_t>(token.length))) return false;
    out = value;
    return true;
}

bool parse_typed_token(const command_token& token, orin::time& out) {
    orin::time value;
    if (!orin::time::parse(value, text_of(token), static_cast<std::int64_t>(token.length))) return false;
    out = value;
    return true;
}

bool parse_typed_token(const command_token& token, orin::date_time& out) {
    // byte 10 separates the date from the time and is not looked at
    constexpr std::uint64_t time_offset = 11;
    if (token.length < time_offset) return false;
    orin::date_time value;
    if (!orin::date::parse(value.date_part, token.text, static_cast<std::int64_t>(token.length))) return false;
    if (!orin::time::parse(value.time_part, token.text + time_offset,
                           static_cast<std::int64_t>(token.length - time_offset))) {
        return false;
    }
    out = value;
    return true;
}

bool parse_typed_token(const command_token& token, orin::xstr& out) {
    return orin::text_to_xstring(text_of(token), token.length, out);
}

}  // namespace orin::db::nosql::nosql_db
