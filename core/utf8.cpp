/*
 * Decodes one UTF-8 sequence by classifying the lead byte, then folding six payload bits from each
 * continuation byte into the code point.
 */
#include "core/utf8.h"

namespace orin {

namespace {

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::int8_t utf8_decode(const char* p, std::uint32_t& out) {
    out = 0;
    const auto lead = static_cast<unsigned char>(p[0]);
    if (lead < 0x80) {
        out = lead;
        return 1;
    }
    int extra = 0;
    std::uint32_t code = 0;
    // Example: C3 A9 has a 110xxxxx lead, so one extra byte follows; code 0x03 shifted by six and
    // or'ed with 0x29 gives 0xE9, length 2.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        code = lead & 0x07u;
    } else {
        return -1;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (!is_continuation(c)) return -1;
        code = (code << 6) | (c & 0x3Fu);
    }
    out = code;
    return static_cast<std::int8_t>(extra + 1);
}

}  // namespace orin
