/*
 * Finds a byte pattern forward or backward in a range given by the index of its last byte, and
 * splits text at a separator using the forward search. find_bytes and rfind_bytes turn the last
 * index into a length, refuse null or empty inputs, then try every start for patterns up to
 * max_plain_pattern bytes and use a shift table for longer ones. split calls find_bytes again and
 * again on the rest of the text and appends each piece to out as a new xstr.
 */
#include "core/byte_search.h"

#include <array>
#include <cstring>

namespace orin {

namespace {

// The longest pattern searched by trying every start.
constexpr std::uint64_t max_plain_pattern = 256;

using shift_table = std::array<std::uint64_t, 256>;

// The cast to unsigned char keeps bytes above 0x7f at 128..255, so they index the 256-entry shift
// table rather than going negative.
unsigned byte_at(const char* p, std::uint64_t i) { return static_cast<unsigned char>(p[i]); }

bool matches_at(const char* data, std::uint64_t at, const char* pattern, std::uint64_t m) {
    return std::memcmp(data + at, pattern, m) == 0;
}

std::int64_t find_plain(const char* data, std::uint64_t n, const char* pattern, std::uint64_t m) {
    // Without this check, n - m would wrap below zero.
    if (m > n) return -1;
    for (std::uint64_t i = 0; i + m <= n; ++i) {
        if (matches_at(data, i, pattern, m)) return static_cast<std::int64_t>(i);
    }
    return -1;
}

// Quick search: on a mismatch the window moves by the shift of the byte
// right after it, which aligns that byte with its last occurrence in the pattern.
std::int64_t find_quick(const char* data, std::uint64_t n, const char* pattern, std::uint64_t m) {
    // Example for pattern "abc" (m = 3): a gets 3, b gets 2, c gets 1, and every other byte gets
    // 4. A byte absent from the pattern lets the window jump wholly past it.
    shift_table shift;
    shift.fill(m + 1);
    for (std::uint64_t k = 0; k < m; ++k) shift[byte_at(pattern, k)] = m - k;
    std::uint64_t pos = 0;
    // m <= n is tested first so that n - m never wraps.
    while (m <= n && pos <= n - m) {
        if (matches_at(data, pos, pattern, m)) return static_cast<std::int64_t>(pos);
        // With no byte right after the window, reading data[pos + m] would go past the range.
        if (pos + m >= n) break;
        pos += shift[byte_at(data, pos + m)];
    }
    return -1;
}

std::int64_t rfind_plain(const char* data, std::uint64_t n, const char* pattern, std::uint64_t m) {
    if (m > n) return -1;
    // The post-decrement test gives start the values n - m down to 0 without unsigned wrap below
    // zero.
    for (std::uint64_t start = n - m + 1; start-- > 0;) {
        if (matches_at(data, start, pattern, m)) return static_cast<std::int64_t>(start);
    }
    return -1;
}

// Mirror image: on a mismatch the window moves left by the shift of the
// byte right before it, aligning that byte with its first occurrence.
std::int64_t rfind_quick(const char* data, std::uint64_t n, const char* pattern, std::uint64_t m) {
    if (m > n) return -1;
    shift_table shift;
    shift.fill(m + 1);
    // Walking k downward lets a lower index overwrite a higher one, so each byte keeps its first
    // occurrence.
    for (std::uint64_t k = m; k-- > 0;) shift[byte_at(pattern, k)] = k + 1;
    std::uint64_t start = n - m;
    while (true) {
        if (matches_at(data, start, pattern, m)) return static_cast<std::int64_t>(start);
        if (start == 0) return -1;
        const std::uint64_t step = shift[byte_at(data, start - 1)];
        // Any earlier match would need data[start - 1] at a pattern index below its first
        // occurrence, which is impossible, so the search stops.
        if (step > start) return -1;
        start -= step;
    }
}

}  // namespace

std::int64_t find_bytes(const char* data, std::uint64_t last, const char* pattern, std::uint64_t pattern_length) {
    // A last of UINT64_MAX makes n zero, which the next line rejects.
    const std::uint64_t n = last + 1;  // the all-ones last wraps to the empty range
    if (data == nullptr || pattern == nullptr || n == 0 || pattern_length == 0) return -1;
    if (pattern_length <= max_plain_pattern) return find_plain(data, n, pattern, pattern_length);
    return find_quick(data, n, pattern, pattern_length);
}

std::int64_t rfind_bytes(const char* data, std::uint64_t last, const char* pattern, std::uint64_t pattern_length) {
    const std::uint64_t n = last + 1;
    if (data == nullptr || pattern == nullptr || n == 0 || pattern_length == 0) return -1;
    if (pattern_length <= max_plain_pattern) return rfind_plain(data, n, pattern, pattern_length);
    return rfind_quick(data, n, pattern, pattern_length);
}

void split(const char* text, std::uint64_t length, const xstr& separator, xvector<xstr>& out, bool skip_empty) {
    if (text == nullptr || length == 0) return;
    const std::uint64_t s = separator.size;
    std::uint64_t pos = 0;
    auto add_piece = [&](std::uint64_t from, std::uint64_t bytes) {
        xstr piece;
        piece.resize(bytes, 0);
        if (bytes != 0) std::memcpy(piece.data, text + from, bytes);
        out.push_back(std::move(piece));
    };
    while (pos < length) {
        // pos < length here, so length - pos - 1 never wraps. An empty separator gives -1, so the
        // whole rest becomes one piece.
        const std::int64_t found = find_bytes(text + pos, length - pos - 1, separator.data, s);
        if (found < 0) {
            add_piece(pos, length - pos);
            return;
        }
        const auto a = static_cast<std::uint64_t>(found);
        if (a > 0 || !skip_empty) add_piece(pos, a);
        // When the separator ends the text, pos reaches length and the loop ends without an empty
        // last piece.
        pos += a + s;
    }
}

}  // namespace orin
