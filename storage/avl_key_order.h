// Key order of the ordered tree, one traits struct per key type:
//   less(a, b)   decides the direction of every descent (left when true);
//   equal(a, b)  stops a search and makes a unique-key tree refuse a key.
// Integers compare by their own width and signedness. Floating keys use IEEE
// equality everywhere (-0.0 equals +0.0, a NaN equals no key, itself
// included); their less test places every NaN after every number and treats
// NaNs as one class among themselves, so a NaN key always descends right,
// lands after the NaNs already stored (insertion order), and never lifts
// above a smaller key: every other key stays ordered and findable.
// Strings order by xstring::compare (signed bytes, a proper prefix first);
// date, time and datetime field by field as unsigned numbers, written out
// here so that descents over them call no routine.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>

#include "core/date_time.h"
#include "core/xstring.h"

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

template <>
struct avl_key_order<orin::xstr> {
    static bool less(const orin::xstr& a, const orin::xstr& b) { return a.compare(b) < 0; }
    static bool equal(const orin::xstr& a, const orin::xstr& b) {
        return a.size == b.size && (a.size == 0 || std::memcmp(a.data, b.data, a.size) == 0);
    }
};

// Packed fields are read by value, never bound to references.
template <>
struct avl_key_order<orin::date> {
    static std::uint32_t rank(const orin::date& d) {
        return static_cast<std::uint32_t>(d.year) << 16 | static_cast<std::uint32_t>(d.month) << 8 |
               d.day;
    }
    static bool less(const orin::date& a, const orin::date& b) { return rank(a) < rank(b); }
    static bool equal(const orin::date& a, const orin::date& b) { return rank(a) == rank(b); }
};

template <>
struct avl_key_order<orin::time> {
    // hour, minute, second above the 32-bit fraction: one unsigned number.
    static std::uint64_t rank(const orin::time& t) {
        return static_cast<std::uint64_t>(t.hour) << 48 | static_cast<std::uint64_t>(t.minute) << 40 |
               static_cast<std::uint64_t>(t.second) << 32 | t.fraction;
    }
    static bool less(const orin::time& a, const orin::time& b) { return rank(a) < rank(b); }
    static bool equal(const orin::time& a, const orin::time& b) { return rank(a) == rank(b); }
};

template <>
struct avl_key_order<orin::date_time> {
    using date_order = avl_key_order<orin::date>;
    using time_order = avl_key_order<orin::time>;

    static bool less(const orin::date_time& a, const orin::date_time& b) {
        const std::uint32_t da = date_order::rank(a.date_part);
        const std::uint32_t db = date_order::rank(b.date_part);
        if (da != db) return da < db;
        return time_order::rank(a.time_part) < time_order::rank(b.time_part);
    }
    static bool equal(const orin::date_time& a, const orin::date_time& b) {
        return date_order::rank(a.date_part) == date_order::rank(b.date_part) &&
               time_order::rank(a.time_part) == time_order::rank(b.time_part);
    }
};

}  // namespace orin::adt
