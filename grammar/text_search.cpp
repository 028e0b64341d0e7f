/*
 * Searches a bounded, inclusive range of text for a byte pattern, and compares two byte strings
 * three-way. find_in_range checks its arguments and the fit of the pattern, then hands patterns
 * longer than plain_scan_limit to quick_search and scans shorter ones position by position. Both
 * paths report the absolute index in text, not an offset from first.
 */
#include "grammar/text_search.h"

#include <array>

namespace orin::grammar {
namespace {

constexpr std::uint64_t plain_scan_limit = 256;

bool same_bytes(const char* a, const char* b, std::uint64_t length) {
    for (std::uint64_t i = 0; i < length; ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

// Quick search: the byte just after the window selects the shift.
std::int64_t quick_search(const char* text, std::int64_t first,
                          std::int64_t last, const char* pattern,
                          std::uint64_t m) {
    std::array<std::uint64_t, 256> shift;
    // A byte absent from the pattern lets the window jump wholly past it, by m + 1.
    shift.fill(m + 1);
    // A byte's shift is m - k for its last occurrence, since later k overwrite earlier ones; for
    // example, pattern "abca" (m 4) gives 'a' 1, 'b' 3 and 'c' 2.
    for (std::uint64_t k = 0; k < m; ++k) {
        shift[static_cast<unsigned char>(pattern[k])] = m - k;
    }
    const auto n = static_cast<std::uint64_t>(last - first + 1);
    std::uint64_t pos = 0;
    while (pos + m <= n) {
        if (same_bytes(text + first + pos, pattern, m)) {
            return first + static_cast<std::int64_t>(pos);
        }
        // Once the window ends at the range's last byte, there is no following byte to take a
        // shift from, so stopping here keeps the lookup inside [first, last].
        if (pos + m >= n) {
            break;
        }
        pos += shift[static_cast<unsigned char>(text[first + pos + m])];
    }
    return -1;
}

}  // namespace

std::int64_t find_in_range(const char* text, std::int64_t first,
                           std::int64_t last, const char* pattern,
                           std::uint64_t pattern_length) {
    if (text == nullptr || pattern == nullptr || pattern_length == 0 ||
        first < 0 || first > last) {
        return -1;
    }
    // Both bounds are inclusive, so first 3 and last 7 give n 5.
    const auto n = static_cast<std::uint64_t>(last - first + 1);
    if (pattern_length > n) {
        return -1;
    }
    if (pattern_length > plain_scan_limit) {
        return quick_search(text, first, last, pattern, pattern_length);
    }
    for (std::uint64_t i = 0; i + pattern_length <= n; ++i) {
        if (same_bytes(text + first + i, pattern, pattern_length)) {
            return first + static_cast<std::int64_t>(i);
        }
    }
    return -1;
}

std::int64_t byte_compare(const char* a, std::uint64_t length_a, const char* b,
                          std::uint64_t length_b) {
    const std::uint64_t common = length_a < length_b ? length_a : length_b;
    for (std::uint64_t i = 0; i < common; ++i) {
        // Casting to signed char makes bytes 0x80 and above compare below ASCII bytes.
        const auto x = static_cast<signed char>(a[i]);
        const auto y = static_cast<signed char>(b[i]);
        if (x > y) {
            return static_cast<std::int64_t>(i) + 1;
        }
        if (x < y) {
            return -static_cast<std::int64_t>(i) - 1;
        }
    }
    if (length_a < length_b) {
        return -static_cast<std::int64_t>(length_a) - 1;
    }
    if (length_a > length_b) {
        return static_cast<std::int64_t>(length_b) + 1;
    }
    return 0;
}

}  // namespace orin::grammar
