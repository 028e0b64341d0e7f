/*
 * Converts integers to decimal, hexadecimal and binary text, and doubles to "%f" text, each built
 * as a std::string.
 */
#include "logkit/number_text.h"

#include <cstdio>

namespace orin::logkit {

std::string decimal_text(std::uint64_t value) {
    // Twenty digits are enough for the largest 64-bit value.
    char digits[20];
    std::size_t first = sizeof digits;
    do {
        // Digits are filled from the end: 305 puts '5', '0', '3' at indices 19, 18, 17, and the
        // string starts at 17.
        digits[--first] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return std::string(digits + first, sizeof digits - first);
}

std::string decimal_text(std::int64_t value) {
    if (value >= 0) return decimal_text(static_cast<std::uint64_t>(value));
    // Negating in unsigned arithmetic keeps the most negative value exact.
    const std::uint64_t magnitude = 0 - static_cast<std::uint64_t>(value);
    // Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) on "-" + string.
    std::string text = "-";
    text += decimal_text(magnitude);
    return text;
}

std::string hex_text(std::uint64_t value, bool upper_case, bool even_length) {
    const char* alphabet = upper_case ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string digits;
    do {
        // The do-while emits one digit even for zero, so zero gives "0" before any padding.
        digits.insert(digits.begin(), alphabet[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    // For example, 0xABC gives "abc", which becomes "0abc" with even_length.
    if (even_length && digits.size() % 2 != 0) digits.insert(digits.begin(), '0');
    return digits;
}

std::string binary_text(std::string_view hex) {
    std::string bits;
    bits.reserve(hex.size() * 4);
    for (const char c : hex) {
        int nibble = 0;
        if (c >= '0' && c <= '9') {
            nibble = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            nibble = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            nibble = c - 'A' + 10;
        } else {
            return std::string();
        }
        // Each nibble yields four digits, most significant first: "a3" gives "10100011".
        for (int bit = 3; bit >= 0; --bit) bits.push_back(((nibble >> bit) & 1) != 0 ? '1' : '0');
    }
    return bits;
}

std::string float_text(double value) {
    // A first call with a null buffer only measures the text, so the second call gets an exact
    // buffer plus one byte for the terminator. The trailing zero is then trimmed by the resize.
    const int length = std::snprintf(nullptr, 0, "%f", value);
    if (length <= 0) return std::string();
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%f", value);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::string pad_left(std::string text, std::size_t width, char fill) {
    if (text.size() < width) text.insert(0, width - text.size(), fill);
    return text;
}

}  // namespace orin::logkit
