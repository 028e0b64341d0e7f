/*
 * Turns result cells into display text. value_to_text picks a formatter from the column
 * descriptor's value class, sign class and size code. Integers are written with to_chars, and
 * floating values with snprintf into stack buffers sized for the longest fixed text. Dates and
 * times are built field by field with zero padding. No state is kept between calls.
 */
#include "console/cell_text.h"

#include <charconv>
#include <cstdio>
#include <limits>

#include "core/cell_value.h"

namespace orin::console {

namespace {

// Longest "%.*f" texts: sign, every integer digit of the largest finite
// value, the point and the decimals, and the closing NUL.
constexpr int float_decimals = 9;
constexpr int double_decimals = 17;
// For double, max_exponent10 is 308, giving 1 + 309 + 1 + 17 + 1 = 329 bytes; for float it is 38,
// giving 1 + 39 + 1 + 9 + 1 = 51 bytes.
constexpr std::size_t float_text_bytes =
    1 + (std::numeric_limits<float>::max_exponent10 + 1) + 1 + float_decimals + 1;
constexpr std::size_t double_text_bytes =
    1 + (std::numeric_limits<double>::max_exponent10 + 1) + 1 + double_decimals + 1;

template <typename T>
std::string integer_text(T value) {
    // 24 bytes hold the longest 64-bit text (20 digits for the largest unsigned value, or a sign
    // and 19 digits for the most negative signed one), so to_chars always succeeds here.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

void put_two_digits(std::string& out, unsigned value) {
    // 7 becomes "07"; 10 and above, including values over 99, are written in full.
    if (value < 10) out += '0';
    out += integer_text(value);
}

std::string fixed_text(double value, int decimals, char* buffer, std::size_t size) {
    // snprintf answers the length the whole text would have had. A length at or past `size` means
    // the text was cut, and then only the size - 1 bytes actually written are kept. A negative
    // answer gives the empty text.
    const int length = std::snprintf(buffer, size, "%.*f", decimals, value);
    if (length < 0) return std::string();
    return std::string(buffer, static_cast<std::size_t>(length) < size ? static_cast<std::size_t>(length) : size - 1);
}

std::string float_text(float value) {
    char buffer[float_text_bytes];
    return fixed_text(static_cast<double>(value), float_decimals, buffer, sizeof buffer);
}

std::string double_text(double value) {
    char buffer[double_text_bytes];
    return fixed_text(value, double_decimals, buffer, sizeof buffer);
}

std::string signed_text(std::uint8_t size_code, const result_cell& cell) {
    // Size codes 0, 1 and 2 read 8, 16 and 32 bits; every other code reads 64 bits.
    switch (size_code) {
        case 0: return integer_text(cell_value<std::int8_t>(cell));
        case 1: return integer_text(cell_value<std::int16_t>(cell));
        case 2: return integer_text(cell_value<std::int32_t>(cell));
        default: return integer_text(cell_value<std::int64_t>(cell));
    }
}

std::string unsigned_text(std::uint8_t size_code, const result_cell& cell) {
    switch (size_code) {
        case 0: return integer_text(cell_value<std::uint8_t>(cell));
        case 1: return integer_text(cell_value<std::uint16_t>(cell));
        case 2: return integer_text(cell_value<std::uint32_t>(cell));
        default: return integer_text(cell_value<std::uint64_t>(cell));
    }
}

}  // namespace

std::string date_to_text(const orin::date& value) {
    std::string text = integer_text(static_cast<unsigned>(value.year));
    // Year 7 becomes "0007"; year 12345 is kept as "12345".
    if (text.size() < 4) text.insert(0, 4 - text.size(), '0');
    text += '-';
    put_two_digits(text, value.month);
    text += '-';
    put_two_digits(text, value.day);
    return text;
}

std::string time_to_text(const orin::time& value) {
    std::string text;
    put_two_digits(text, value.hour);
    text += ':';
    put_two_digits(text, value.minute);
    text += ':';
    put_two_digits(text, value.second);
    const std::uint32_t fraction = value.fraction;
    if (fraction != 0) {
        std::string digits = integer_text(fraction);
        // The fraction counts nanoseconds: 5000000 pads to "005000000", and trimming its trailing
        // zeros leaves "005", so the text ends ".005".
        if (digits.size() < 9) digits.insert(0, 9 - digits.size(), '0');
        digits.erase(digits.find_last_not_of('0') + 1);  // fraction != 0: a non-zero digit exists
        text += '.';
        text += digits;
    }
    return text;
}

std::string value_to_text(orin::type_desc type, const result_cell& cell) {
    switch (type.value_class) {
        // Sign class 0 selects the signed readers; any other sign class selects the unsigned ones.
        case 0: return type.sign_class == 0 ? signed_text(type.size_code, cell) : unsigned_text(type.size_code, cell);
        case 1:
            // Value class 1 reads a float only for size code 2; any other size code reads a
            // double.
            if (type.size_code == 2) return float_text(cell_value<float>(cell));
            return double_text(cell_value<double>(cell));
        // A null text pointer gives the empty text instead of building a string from null.
        case 2: return cell.text == nullptr ? std::string() : std::string(cell_text(cell));
        case 3: return date_to_text(cell_date(cell));
        case 4: return time_to_text(cell_time(cell));
        // A datetime reads both the date part and the time part from the same cell.
        case 5: return date_to_text(cell_date(cell)) + " " + time_to_text(cell_time(cell));
        default: return std::string();
    }
}

}  // namespace orin::console
