/*
 * Implements xstring's buffer management. resize is the single place that allocates, grows and
 * writes the trailing zero, and the copy, append, assign, erase and concatenation helpers size the
 * buffer through it before copying bytes in. Compares walk the common prefix and encode the first
 * difference in the result. The one char instantiation is emitted here for the extern template in
 * the header.
 */
#include "core/xstring.h"

#include <cstring>
#include <functional>
#include <limits>
#include <new>

namespace orin::adt::string {

namespace {

constexpr std::uint64_t max_u64 = std::numeric_limits<std::uint64_t>::max();

// a + b, or std::bad_alloc when the sum cannot be represented (no size may wrap).
std::uint64_t checked_sum(std::uint64_t a, std::uint64_t b) {
    // Written as b > max - a so the test itself cannot wrap; resize uses it for n + 1, and append
    // and joined use it for summed lengths.
    if (b > max_u64 - a) throw std::bad_alloc();
    return a + b;
}

}  // namespace

template <typename CharT, int F, int L>
xstring<CharT, F, L>::xstring(const xstring& other) {
    // On a fresh string resize allocates exactly size + 1 with the first factor 1, which is where
    // the copy's exact capacity comes from.
    resize(other.size, CharT{});
    if (other.size != 0) std::memcpy(data, other.data, other.size * sizeof(CharT));
}

template <typename CharT, int F, int L>
xstring<CharT, F, L>& xstring<CharT, F, L>::operator=(const xstring& other) {
    if (this == &other) return *this;
    resize(other.size, CharT{});
    if (other.size != 0) std::memcpy(data, other.data, other.size * sizeof(CharT));
    return *this;
}

template <typename CharT, int F, int L>
xstring<CharT, F, L>::xstring(xstring&& other) noexcept
    : data(other.data), size(other.size), capacity(other.capacity) {
    other.data = nullptr;
    other.size = 0;
    other.capacity = 0;
}

template <typename CharT, int F, int L>
xstring<CharT, F, L>& xstring<CharT, F, L>::operator=(xstring&& other) noexcept {
    if (this == &other) return *this;
    delete[] data;
    data = other.data;
    size = other.size;
    capacity = other.capacity;
    other.data = nullptr;
    other.size = 0;
    other.capacity = 0;
    return *this;
}

template <typename CharT, int F, int L>
xstring<CharT, F, L>::~xstring() {
    delete[] data;
}

template <typename CharT, int F, int L>
CharT* xstring<CharT, F, L>::resize(std::uint64_t n, CharT fill) {
    // want counts the trailing zero, so the capacity must exceed n. Example: an empty string's
    // resize(5) allocates 6; a later resize(10) needs 11 and allocates 22 with the later factor 2.
    const std::uint64_t want = checked_sum(n, 1);
    const std::uint64_t old_size = size;
    if (capacity >= want) {
        for (std::uint64_t i = old_size; i < n; ++i) data[i] = fill;
    } else {
        const std::uint64_t factor = capacity == 0 ? F : L;
        // Rejects a want whose scaled byte count would overflow, before anything is allocated or
        // changed.
        if (want > max_u64 / factor / sizeof(CharT)) throw std::bad_alloc();
        const std::uint64_t new_capacity = want * factor;
        CharT* grown = new CharT[new_capacity];
        if (data != nullptr) {
            // The old buffer is freed only after its bytes are copied, and data, size and capacity
            // change only after new has succeeded, so a throwing new leaves the string as it was.
            std::memset(grown, 0, new_capacity * sizeof(CharT));
            std::memcpy(grown, data, old_size * sizeof(CharT));
            delete[] data;
        }
        data = grown;
        capacity = new_capacity;
        // A growth fills up to the new capacity, not only up to n.
        for (std::uint64_t i = old_size; i < new_capacity; ++i) data[i] = fill;
    }
    size = n;
    // Written on both paths, also when shrinking, so the byte after the last string byte is zero
    // after every resize.
    data[n] = CharT{};
    return data;
}

template <typename CharT, int F, int L>
xstring<CharT, F, L>& xstring<CharT, F, L>::append(const xstring& other) {
    const std::uint64_t old_size = size;
    const std::uint64_t added = other.size;
    resize(checked_sum(old_size, added), CharT{});
    // For a self-append the source bytes now live in the new buffer.
    const CharT* source = this == &other ? data : other.data;
    if (added != 0) std::memcpy(data + old_size, source, added * sizeof(CharT));
    return *this;
}

template <typename CharT, int F, int L>
xstring<CharT, F, L>& xstring<CharT, F, L>::assign(const CharT* text) {
    if (text == nullptr) return *this;
    std::uint64_t n = 0;
    while (text[n] != CharT{}) ++n;
    const std::less<const CharT*> before;
    // Same std::less containment test as text_to_xstring: a text starting inside the buffer must
    // be moved before resize writes the zero.
    const bool inside = data != nullptr && !before(text, data) && before(text, data + capacity);
    if (inside) {
        // A text inside this buffer is no longer than size: no growth, no
        // fill; move the bytes before the zero lands on them.
        std::memmove(data, text, n * sizeof(CharT));
        resize(n, CharT{});
    } else {
        resize(n, CharT{});
        if (n != 0) std::memcpy(data, text, n * sizeof(CharT));
    }
    return *this;
}

template <typename CharT, int F, int L>
bool xstring<CharT, F, L>::erase_range(std::uint64_t first, std::uint64_t last) {
    if (first > last || last >= size) return false;
    // Example: size 10, erase_range(2, 4): removed 3, tail 5, bytes 5..9 move to 2..6 and the size
    // becomes 7.
    const std::uint64_t removed = last - first + 1;
    const std::uint64_t tail = size - last - 1;
    if (tail != 0) std::memmove(data + first, data + last + 1, tail * sizeof(CharT));
    resize(size - removed, CharT{});
    return true;
}

template <typename CharT, int F, int L>
std::int64_t xstring<CharT, F, L>::compare_bytes(const CharT* other, std::uint64_t other_size) const {
    const std::uint64_t common = size < other_size ? size : other_size;
    for (std::uint64_t i = 0; i < common; ++i) {
        // Casting to signed char makes bytes 0x80 and above sort before ASCII.
        const auto mine = static_cast<signed char>(data[i]);
        const auto theirs = static_cast<signed char>(other[i]);
        if (mine > theirs) return static_cast<std::int64_t>(i + 1);
        // i + 1 and ~i keep a difference at index 0 nonzero, as 1 or -1. Example: abc against abd
        // gives ~2 = -3.
        if (mine < theirs) return ~static_cast<std::int64_t>(i);
    }
    if (size < other_size) return ~static_cast<std::int64_t>(size);
    if (size > other_size) return static_cast<std::int64_t>(other_size + 1);
    return 0;
}

template <typename CharT, int F, int L>
std::int64_t xstring<CharT, F, L>::compare(const xstring& other) const {
    return compare_bytes(other.data, other.size);
}

template <typename CharT, int F, int L>
std::int64_t xstring<CharT, F, L>::compare_cstr(const CharT* text) const {
    std::uint64_t n = 0;
    if (text != nullptr) {
        while (text[n] != CharT{}) ++n;
    }
    return compare_bytes(text, n);
}

template <typename CharT, int F, int L>
const CharT* xstring<CharT, F, L>::c_str() const {
    // A static empty text, so c_str never answers null, even before any allocation.
    static const CharT empty[1] = {};
    return data != nullptr ? data : empty;
}

// Emits the member definitions that the header's extern template declaration promises.
template struct xstring<char, 1, 2>;

namespace {

// A fresh string of the two byte runs; its first allocation is exact.
xstr joined(const char* a, std::uint64_t a_size, const char* b, std::uint64_t b_size) {
    xstr out;
    // out is fresh, so this resize is its first allocation and takes exactly the summed size plus
    // the zero.
    out.resize(checked_sum(a_size, b_size), 0);
    if (a_size != 0) std::memcpy(out.data, a, a_size);
    if (b_size != 0) std::memcpy(out.data + a_size, b, b_size);
    return out;
}

std::uint64_t text_length(const char* s) {
    return s == nullptr ? 0 : std::strlen(s);
}

}  // namespace

xstr concat(const xstr& a, const xstr& b) {
    return joined(a.data, a.size, b.data, b.size);
}

xstr concat_cstr(const xstr& a, const char* s) {
    return joined(a.data, a.size, s, text_length(s));
}

xstr concat_cstr_left(const char* s, const xstr& b) {
    return joined(s, text_length(s), b.data, b.size);
}

xstr concat_char_left(char c, const xstr& b) {
    // The address of the local c serves as a one-byte run, so a zero byte is copied too.
    return joined(&c, 1, b.data, b.size);
}

}  // namespace orin::adt::string
