#include "engine/float_text.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

namespace orin::db::nosql::nosql_db {

namespace {

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_decimal_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(char c) {
    return is_decimal_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A finite number that from_chars reported out of range is either too large
// (it becomes an infinity) or too small (it becomes zero). The two are told
// apart by the power of the base at the first non-zero digit, plus the
// exponent: at or above zero the number is at least 1, hence too large.
// [first, last) is exactly the number from_chars matched, without sign.
bool is_too_large(const char* first, const char* last, bool hex) {
    const int digit_bits = hex ? 4 : 1;  // the hex exponent counts powers of 2
    const char exponent_mark = hex ? 'p' : 'e';
    std::int64_t position = 0;      // power of the first non-zero digit
    bool found = false;
    bool in_fraction = false;
    std::int64_t integer_digits_after_first = 0;
    std::int64_t fraction_zeros = 0;
    const char* p = first;
    for (; p < last && (p[0] | 0x20) != exponent_mark; ++p) {
        if (*p == '.') {
            in_fraction = true;
            continue;
        }
        if (!found && *p == '0') {
            if (in_fraction) ++fraction_zeros;
            continue;
        }
        if (!found) {
            found = true;
            if (in_fraction) position = -(fraction_zeros + 1);
            continue;
        }
        if (!in_fraction && position >= 0) ++integer_digits_after_first;
    }
    if (!found) return false;
    if (position >= 0) position = integer_digits_after_first;
    position *= digit_bits;

    // The exponent, saturated far beyond any floating range.
    constexpr std::int64_t exponent_cap = 1'000'000'000;
    std::int64_t exponent = 0;
    if (p < last) {
        ++p;
        bool negative = false;
        if (p < last && (*p == '+' || *p == '-')) negative = *p++ == '-';
        for (; p < last && is_decimal_digit(*p); ++p) {
            if (exponent < exponent_cap) exponent = exponent * 10 + (*p - '0');
        }
        if (negative) exponent = -exponent;
    }
    return position + exponent >= 0;
}

template <typename T>
std::uint64_t read_prefix(const char* text, std::uint64_t length, T& value) {
    value = T(0);
    if (length == 0) return 0;
    const char* const end = text + length;
    const char* p = text;
    while (p < end && is_space(*p)) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    if (p == end || *p == '+' || *p == '-') return 0;

    T magnitude = T(0);
    const char* number = p;
    bool hex = false;
    std::from_chars_result read{};
    if (end - p >= 2 && p[0] == '0' && (p[1] | 0x20) == 'x') {
        // "0x" counts only when a hexadecimal digit follows, before or after
        // the point; otherwise the number is the lone "0".
        const char* digits = p + 2;
        const bool has_digit = (digits < end && is_hex_digit(*digits)) ||
                               (end - digits >= 2 && digits[0] == '.' && is_hex_digit(digits[1]));
        if (!has_digit) {
            value = negative ? -T(0) : T(0);
            return static_cast<std::uint64_t>(p + 1 - text);
        }
        hex = true;
        number = digits;
        read = std::from_chars(digits, end, magnitude, std::chars_format::hex);
    } else {
        read = std::from_chars(p, end, magnitude, std::chars_format::general);
    }
    if (read.ec == std::errc::invalid_argument) return 0;
    if (read.ec == std::errc::result_out_of_range) {
        magnitude = is_too_large(number, read.ptr, hex) ? std::numeric_limits<T>::infinity() : T(0);
    }
    value = negative ? -magnitude : magnitude;
    return static_cast<std::uint64_t>(read.ptr - text);
}

}  // namespace

std::uint64_t read_float_prefix(const char* text, std::uint64_t length, float& value) {
    return read_prefix(text, length, value);
}

std::uint64_t read_float_prefix(const char* text, std::uint64_t length, double& value) {
    return read_prefix(text, length, value);
}

}  // namespace orin::db::nosql::nosql_db
