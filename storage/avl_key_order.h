// Key order of the ordered tree, one traits struct per key type:
//   less(a, b)   decides the direction of every descent (left when true);
//   equal(a, b)  stops a search and makes a unique-key tree refuse a key.
// Integers compare by their own width and signedness. Floating keys use IEEE
// equality everywhere (-0.0 equals +0.0, a NaN equals no key, itself
// included); their less test places every NaN after every number and treats
// NaNs as one class among themselves, so a NaN key always descends right,
// lands after the NaNs already stored (insertion order), and never lifts
// above a smaller key: every other key stays ordered and findable.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>

namespace orin::adt {

// Three-way order of two byte runs, bytes compared as signed 8-bit numbers;
// a proper prefix sorts first. Answers <0, 0 or >0. Reads no byte beyond
// either length (a null pointer is allowed with length 0).
inline int compare_signed_bytes(const char* a, std::uint64_t a_len, const char* b,
                                std::uint64_t b_len) {
    const std::uint64_t common = a_len < b_len ? a_len : b_len;
    for (std::uint64_t i = 0; i < common; ++i) {
        const auto x = static_cast<signed char>(a[i]);
        const auto y = static_cast<signed char>(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a_len == b_len) return 0;
    return a_len < b_len ? -1 : 1;
}

template <class K>
struct avl_key_order;

template <std::integral K>
struct avl_key_order<K> {
    static bool less(K a, K b) { return a < b; }
    static bool equal(K a, K b) { return a == b; }
};

template <std::floating_point K>
struct avl_key_order<K> {
    static bool less(K a, K b) { return !std::isnan(a) && (a < b || std::isnan(b)); }
    static bool equal(K a, K b) { return a == b; }
};

}  // namespace orin::adt
