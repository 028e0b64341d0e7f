// xstring: the system's owned byte string {data, size, capacity}. It may hold
// zero bytes; its length is its byte count. Whenever a buffer exists a zero
// byte follows the last byte, so data can be handed to C interfaces.
// Growth: the first allocation takes exactly n + 1 bytes, every later growth
// 2(n + 1) (the template's two factors); the capacity never shrinks.
// Copies are deep; a moved-from string is back in the default state.
// Thread safety: const calls may run concurrently; anything else needs the
// owner's lock.
#pragma once

#include <cstdint>
#include <string_view>

namespace orin::adt::string {

// CharT is the byte type; first_factor and later_factor scale the wanted
// size (bytes + zero) on the first allocation and on every later growth.
// Only xstring<char, 1, 2> is instantiated (xstring.cpp).
template <typename CharT, int first_factor, int later_factor>
struct xstring {
    CharT* data = nullptr;       // owned buffer; null until the first allocation
    std::uint64_t size = 0;      // bytes in the string
    std::uint64_t capacity = 0;  // bytes allocated (string bytes + the zero)

    xstring() = default;
    // Deep copy; the new buffer has capacity == size + 1 (also for an empty source).
    xstring(const xstring& other);
    // Deep copy that reuses this buffer when it is large enough.
    xstring& operator=(const xstring& other);
    // Takes the buffer; the source is left in the default state.
    xstring(xstring&& other) noexcept;
    xstring& operator=(xstring&& other) noexcept;
    ~xstring();

    // Sets the length to n. Grows (n + 1 bytes first, 2(n + 1) later) when
    // capacity <= n; after a growth every byte from the old size up to the
    // new capacity holds fill. Then byte n becomes 0. Answers data.
    // Allocates before changing anything: on std::bad_alloc the string is
    // unchanged. A size whose capacity cannot be represented throws too.
    CharT* resize(std::uint64_t n, CharT fill);

    // Appends the bytes of other (which may be *this).
    xstring& append(const xstring& other);

    // Replaces the content with the NUL-terminated text; null changes nothing.
    xstring& assign(const CharT* text);

    // Removes bytes first..last (both inclusive) and answers true; answers
    // false and changes nothing when first > last or last >= size.
    bool erase_range(std::uint64_t first, std::uint64_t last);

    // Three-way compare with bytes as SIGNED 8-bit values. At the first
    // differing index i: i + 1 when this byte is greater, ~i when smaller.
    // Equal common prefix: ~size when this is shorter, other.size + 1 when
    // longer, 0 when equal. Callers use only the sign.
    std::int64_t compare(const xstring& other) const;
    // The same against a NUL-terminated text; null counts as the empty text.
    std::int64_t compare_cstr(const CharT* text) const;

    // The bytes as a view; valid until the next change of this string.
    std::basic_string_view<CharT> view() const { return {data, static_cast<std::size_t>(size)}; }
    // A NUL-terminated text ("" before the first allocation); same lifetime as view().
    const CharT* c_str() const;
    bool is_empty() const { return size == 0; }

private:
    std::int64_t compare_bytes(const CharT* other, std::uint64_t other_size) const;
};

// The one string type the rest of the system uses.
using xstr = xstring<char, 1, 2>;

// Fresh strings (capacity == size + 1); the operands are not changed.
// a followed by b.
xstr concat(const xstr& a, const xstr& b);
// a followed by the bytes of s; a null s adds nothing.
xstr concat_cstr(const xstr& a, const char* s);
// The bytes of s followed by b; a null s adds nothing.
xstr concat_cstr_left(const char* s, const xstr& b);
// The one byte c (also when it is 0) followed by b.
xstr concat_char_left(char c, const xstr& b);

extern template struct xstring<char, 1, 2>;

}  // namespace orin::adt::string

namespace orin {
using xstr = adt::string::xstr;
}  // namespace orin
