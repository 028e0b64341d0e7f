/*
 * Converts unsigned numbers to text by taking digits from the low end and writing them reversed
 * behind a prefix. It also copies a {pointer, length} token into an xstr, going through a
 * temporary when the token lies in the target's buffer.
 */
#include "core/text_convert.h"

#include <cstring>
#include <functional>
#include <utility>

namespace orin {

namespace {

// A fresh string of the digits of value in the base, most significant first.
xstr digits_of(std::uint64_t value, unsigned base, const char* prefix, std::uint64_t prefix_length) {
    static constexpr char digit_chars[] = "0123456789abcdef";
    char reversed[64];
    int count = 0;
    // Collects digits least significant first, and the do/while yields one digit for 0. Example:
    // 255 in base 16 gives 'f', 'f', so u64_to_hex answers 0xff.
    do {
        reversed[count++] = digit_chars[value % base];
        value /= base;
    } while (value != 0);
    xstr out;
    out.resize(prefix_length + static_cast<std::uint64_t>(count), 0);
    std::memcpy(out.data, prefix, prefix_length);
    for (int i = 0; i < count; ++i) out.data[prefix_length + static_cast<std::uint64_t>(i)] = reversed[count - 1 - i];
    return out;
}

}  // namespace

xstr u64_to_hex(std::uint64_t value) { return digits_of(value, 16, "0x", 2); }

xstr u64_to_decimal(std::uint64_t value) { return digits_of(value, 10, "", 0); }

bool text_to_xstring(const char* text, std::uint64_t length, xstr& out) {
    if (text == nullptr) length = 0;
    const std::less<const char*> before;
    // std::less gives a total order even for pointers into unrelated buffers, so this tests
    // whether text starts within out's allocation, where resize could free or overwrite it.
    const bool inside = out.data != nullptr && text != nullptr && !before(text, out.data) &&
                        before(text, out.data + out.capacity);
    if (inside) {
        // The source would be overwritten while copying: copy it first.
        xstr copy;
        text_to_xstring(text, length, copy);
        out = std::move(copy);
        return true;
    }
    out.resize(length, 0);
    if (length != 0) std::memcpy(out.data, text, length);
    return true;
}

}  // namespace orin
