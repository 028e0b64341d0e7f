/*
 * Counts the console columns of a UTF-8 text in one pass. sequence_length classifies each lead
 * byte, the following bytes are checked to be continuations, and each whole character adds its
 * width. The first malformed or cut character stops the count.
 */
#include "console/display_width.h"

namespace orin::console {

namespace {

// Bytes of the character that lead byte starts: 1..4, or 0 when it starts none.
std::size_t sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::uint64_t display_width(std::string_view text) {
    std::uint64_t width = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = sequence_length(lead);
        // Comparing against the bytes left keeps the walk inside the text: "a" followed by E4 B8
        // at the end answers 1.
        if (length == 0 || length > text.size() - at) return width;
        for (std::size_t i = 1; i < length; ++i) {
            if (!is_continuation(static_cast<unsigned char>(text[at + i]))) return width;
        }
        if (length > 1) {
            width += 2;
        } else if (lead >= 0x20 && lead <= 0x7E) {
            width += 1;
        }
        at += length;
    }
    return width;
}

}  // namespace orin::console
