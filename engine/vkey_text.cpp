/*
 * Reads numeric container keys from a byte range, as decimal in text_to_integer or as hexadecimal
 * in read_hex. Both skip leading blanks and one '+', stop at the first byte that is not a digit or
 * that would overflow, and report that index in stop. read_vkey_text chooses the form and accepts
 * only when stop reached the end.
 */
#include "engine/vkey_text.h"

#include <cassert>
#include <limits>

namespace orin::db::nosql::nosql_db {
namespace {

constexpr std::uint64_t max_u64 = std::numeric_limits<std::uint64_t>::max();

// The blanks are space, tab, LF, VT, FF and CR.
bool is_leading_blank(char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

int hex_digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::uint64_t skip_blanks_and_plus(const char* text, std::uint64_t length) {
    std::uint64_t i = 0;
    while (i < length && is_leading_blank(text[i])) ++i;
    if (i < length && text[i] == '+') ++i;
    return i;
}

// Hexadecimal form: blanks, one optional '+', an optional "0x"/"0X", digits.
std::uint64_t read_hex(const char* text, std::uint64_t length, std::uint64_t& stop) {
    std::uint64_t i = skip_blanks_and_plus(text, length);
    // The i + 1 < length test keeps text[i + 1] inside the range.
    if (i + 1 < length && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) i += 2;
    std::uint64_t value = 0;
    for (; i < length; ++i) {
        const int digit = hex_digit_value(text[i]);
        // Once value exceeds max >> 4, shifting left by 4 would drop high bits, so a 17th
        // significant hex digit stops the reading.
        if (digit < 0 || value > (max_u64 >> 4)) break;
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    stop = i;
    return value;
}

}  // namespace

std::uint64_t text_to_integer(const char* text, std::uint64_t length, std::uint64_t& stop) {
    assert(text != nullptr || length == 0);
    std::uint64_t i = skip_blanks_and_plus(text, length);
    std::uint64_t value = 0;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) {
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        // value * 10 + digit fits exactly when value <= (max - digit) / 10. With value
        // 1844674407370955161, digit 5 passes (giving 2^64 - 1), while digit 6 fails because (max
        // - 6) / 10 is 1844674407370955160.
        if (value > (max_u64 - digit) / 10) break;
        value = value * 10 + digit;
    }
    stop = i;
    return value;
}

bool read_vkey_text(const char* text, std::uint64_t length, std::uint64_t& vkey) {
    std::uint64_t stop = 0;
    // Only byte 1 selects hex. "+0x1" has '0' there, so it goes decimal, stops at 'x' and is
    // refused.
    const bool hex = length >= 2 && (text[1] == 'x' || text[1] == 'X');
    vkey = hex ? read_hex(text, length, stop) : text_to_integer(text, length, stop);
    return stop == length;
}

}  // namespace orin::db::nosql::nosql_db
