/*
 * Copies text, replacing each control byte with a four-character hexadecimal escape and keeping
 * every other byte unchanged.
 */
#include "core/control_escape.h"

namespace orin {

namespace {

bool is_control_byte(unsigned char byte) { return byte < 0x20 || byte == 0x7f; }

}  // namespace

std::string escape_control_bytes(std::string_view text) {
    static constexpr char hex_digits[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (!is_control_byte(byte)) {
            shown.push_back(c);
            continue;
        }
        // Example: ESC (0x1b) gives high nibble 1 and low nibble b, so it is written as \x1b.
        const char escape[] = {'\\', 'x', hex_digits[byte >> 4], hex_digits[byte & 0x0f]};
        shown.append(escape, sizeof escape);
    }
    return shown;
}

}  // namespace orin
