/*
 * Converts bytes to lowercase hex text, and decodes a hex command back into a record by stopping
 * at the first pair that is not two hex digits.
 */
#include "binengine/hex_text.h"

#include "binengine/binary_command_format.h"

namespace orin::db::nosql {
namespace {

constexpr char hex_digits[] = "0123456789abcdef";

// The value of a hexadecimal digit in either case, or -1.
int digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // OR with 0x20 folds 'A'..'F' onto 'a'..'f'; for example, 'C' (0x43) becomes 'c' (0x63), which
    // gives 12.
    const char lower = static_cast<char>(c | 0x20);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

}  // namespace

std::string hex_text(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // High nibble first: byte 0xA7 becomes "a7".
        text.push_back(hex_digits[byte >> 4]);
        text.push_back(hex_digits[byte & 0x0F]);
    }
    return text;
}

bool decode_hex_command(std::string_view text, std::string& record) {
    record.clear();
    if (text.size() < 2) return false;
    record.reserve(text.size() / 2);
    // The i + 1 bound leaves an odd last character unread, so "080" decodes to just 08.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = digit_value(text[i]);
        const int low = digit_value(text[i + 1]);
        if (high < 0 || low < 0) break;
        record.push_back(static_cast<char>(high * 16 + low));
    }
    // The first byte must be a command code. For example, "0a" decodes to 10 and is refused,
    // leaving the record empty.
    if (record.empty() || static_cast<unsigned char>(record[0]) >= command_code_count) {
        record.clear();
        return false;
    }
    return true;
}

}  // namespace orin::db::nosql
