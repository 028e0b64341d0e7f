#include "core/int_parse.h"

#include <cstring>
#include <limits>

#include "core/le_codec.h"

namespace orin {

namespace {

bool is_blank(char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

// The value of c as a digit of the base, or -1. Bases up to ten take every
// decimal digit whatever the base.
int digit_value(char c, unsigned base) {
    if (c >= '0' && c <= '9') return c - '0';
    if (base == 16) {
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    }
    return -1;
}

// Eight text bytes as one little-endian word: the first byte is the lowest.
std::uint64_t eight_bytes(const char* text) { return decode_u64(reinterpret_cast<const std::uint8_t*>(text)); }

// True iff every byte of the word is '0'..'9': its high nibble is 3, and
// adding 6 leaves it 3 (a low nibble of at most 9).
bool all_decimal_digits(std::uint64_t word) {
    constexpr std::uint64_t high_nibbles = 0xF0F0F0F0F0F0F0F0;
    constexpr std::uint64_t sixes = 0x0606060606060606;
    constexpr std::uint64_t threes = 0x3030303030303030;
    return (word & high_nibbles) == threes && ((word + sixes) & high_nibbles) == threes;
}

// The value of eight decimal digits held as a word (the first digit in the
// lowest byte): pairs, then quads, then the eight, each step one multiply.
std::uint64_t eight_digits_value(std::uint64_t word) {
    word -= 0x3030303030303030;
    word = (word * 10 + (word >> 8)) & 0x00FF00FF00FF00FF;
    word = (word * 100 + (word >> 16)) & 0x0000FFFF0000FFFF;
    return (word * 10000 + (word >> 32)) & 0xFFFFFFFF;
}

struct magnitude {
    std::uint64_t value = 0;
    bool negative = false;
    bool overflow = false;
};

// The shared procedure. positive_limit and negative_limit bound the
// magnitude (negative_limit is used only when allow_minus is set).
magnitude read_magnitude(const char* text, std::uint64_t length, std::uint64_t* stop, bool allow_minus,
                         std::uint64_t positive_limit, std::uint64_t negative_limit) {
    magnitude m;
    if (text == nullptr) length = 0;
    if (stop != nullptr) *stop = length;
    std::uint64_t i = 0;
    while (i < length && is_blank(text[i])) ++i;
    if (i == length) return m;

    if (text[i] == '+') {
        ++i;
    } else if (allow_minus && text[i] == '-') {
        m.negative = true;
        ++i;
    }

    unsigned base = 10;
    if (i < length && text[i] == '0') {
        const char next = i + 1 < length ? text[i + 1] : '\0';
        if (next == 'x' || next == 'X') {
            base = 16;
            i += 2;
        } else if (next == 'b' || next == 'B') {
            base = 2;
            i += 2;
        } else {
            base = 8;
            i += 1;
        }
    }

    const std::uint64_t limit = m.negative ? negative_limit : positive_limit;
    if (base == 10) {
        // Nineteen decimal digits never wrap 64 bits: they are read without a
        // check, and the value is held against the limit once after them.
        constexpr std::uint64_t unchecked_digits = 19;
        const std::uint64_t run_end = length - i > unchecked_digits ? i + unchecked_digits : length;
        std::uint64_t value = 0;
        // Eight digits at a time while they are all digits; the byte loop
        // reads the rest and finds where the digits stop.
        for (; run_end - i >= 8; i += 8) {
            const std::uint64_t word = eight_bytes(text + i);
            if (!all_decimal_digits(word)) break;
            value = value * 100000000 + eight_digits_value(word);
        }
        for (; i < run_end; ++i) {
            const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
            if (digit > 9) break;
            value = value * 10 + digit;
        }
        if (value > limit) {
            m.overflow = true;  // at one of the digits read: the stop stays at the length
            return m;
        }
        m.value = value;
        if (i < run_end) {
            if (stop != nullptr) *stop = i;
            return m;
        }
        if (i == length) return m;  // no more digits: the checked loop (and its division) is not needed
    }
    // value * base + digit stays within limit iff value is below limit's
    // leading digits, or equal to them and digit is at most limit's last.
    const std::uint64_t limit_lead = limit / base;
    const std::uint64_t limit_last = limit % base;
    for (; i < length; ++i) {
        const int digit = digit_value(text[i], base);
        if (digit < 0) {
            if (stop != nullptr) *stop = i;
            break;
        }
        const auto d = static_cast<std::uint64_t>(digit);
        if (m.value > limit_lead || (m.value == limit_lead && d > limit_last)) {
            m.overflow = true;
            return m;
        }
        m.value = m.value * base + d;
    }
    return m;
}

std::uint64_t nul_length(const char* text) { return text == nullptr ? 0 : std::strlen(text); }

template <typename Unsigned>
Unsigned parse_unsigned(const char* text, std::uint64_t length, std::uint64_t* stop) {
    constexpr std::uint64_t max = std::numeric_limits<Unsigned>::max();
    const magnitude m = read_magnitude(text, length, stop, false, max, max);
    return static_cast<Unsigned>(m.overflow ? max : m.value);
}

template <typename Signed>
Signed parse_signed(const char* text, std::uint64_t length, std::uint64_t* stop) {
    constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<Signed>::max());
    const magnitude m = read_magnitude(text, length, stop, true, max, max + 1);
    if (m.overflow) return m.negative ? std::numeric_limits<Signed>::min() : std::numeric_limits<Signed>::max();
    // Negation in unsigned arithmetic: the lowest value's magnitude has no
    // positive counterpart; the conversion back is modular.
    return static_cast<Signed>(m.negative ? 0 - m.value : m.value);
}

}  // namespace

std::uint64_t str_to_u64(const char* text, std::uint64_t* stop) {
    return parse_unsigned<std::uint64_t>(text, nul_length(text), stop);
}
std::uint64_t str_to_u64(const char* text, std::uint64_t length, std::uint64_t* stop) {
    return parse_unsigned<std::uint64_t>(text, length, stop);
}

std::uint32_t str_to_u32(const char* text, std::uint64_t* stop) {
    return parse_unsigned<std::uint32_t>(text, nul_length(text), stop);
}
std::uint32_t str_to_u32(const char* text, std::uint64_t length, std::uint64_t* stop) {
    return parse_unsigned<std::uint32_t>(text, length, stop);
}

std::int64_t str_to_i64(const char* text, std::uint64_t* stop) {
    return parse_signed<std::int64_t>(text, nul_length(text), stop);
}
std::int64_t str_to_i64(const char* text, std::uint64_t length, std::uint64_t* stop) {
    return parse_signed<std::int64_t>(text, length, stop);
}

std::int32_t str_to_i32(const char* text, std::uint64_t* stop) {
    return parse_signed<std::int32_t>(text, nul_length(text), stop);
}
std::int32_t str_to_i32(const char* text, std::uint64_t length, std::uint64_t* stop) {
    return parse_signed<std::int32_t>(text, length, stop);
}

}  // namespace orin
