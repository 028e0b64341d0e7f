// Rules shared by the sequence kinds (containers/sequence_adt.h):
// how a 1-based range and a count from an end turn into 0-based indexes,
// how several elements are overwritten without a half-done state, and the
// container body in the database file:
//   u64 count n, then n elements in the kind's order (element_codec.h).
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "containers/element_codec.h"
#include "core/le_codec.h"
#include "core/xstring.h"
#include "core/xvector.h"

namespace orin::db::nosql::nosql_db {

// Range rule of positions a..b (1-based). false: size == 0, a == 0, b == 0,
// b < a or a > size. Otherwise [first, end) are the 0-based indexes of
// positions a to min(b, size).
inline bool range_indexes(std::uint64_t size, std::uint64_t a, std::uint64_t b, std::uint64_t& first,
                          std::uint64_t& end) {
    if (size == 0 || a == 0 || b == 0 || b < a || a > size) return false;
    first = a - 1;
    end = b < size ? b : size;
    return true;
}

// Count rule of first_k and last_k: false for k == 0; otherwise taken is
// min(k, size) (0 on an empty sequence, which answers true).
inline bool count_from_end(std::uint64_t size, std::uint64_t k, std::uint64_t& taken) {
    if (k == 0) return false;
    taken = k < size ? k : size;
    return true;
}

// Overwrites `count` elements with copies of v; visit(f) must call f(K&)
// once for each of them, in any order. Every copy is made before the first
// element changes, so a std::bad_alloc leaves them all as they were.
template <typename K, typename Visit>
void overwrite_each(std::uint64_t count, const K& v, Visit&& visit) {
    if constexpr (std::is_same_v<K, orin::xstr>) {
        orin::xvector<orin::xstr> copies;
        copies.resize(count);
        for (std::uint64_t i = 0; i < count; ++i) copies.data[i] = v;
        std::uint64_t next = 0;
        visit([&](orin::xstr& slot) { std::swap(slot, copies.data[next++]); });
    } else {
        visit([&](K& slot) { slot = v; });
    }
}

// Reads a sequence body, handing each element to add(const K&) -> bool in
// file order. false: short data, a count larger than the bytes left can
// hold, an over-long string, or add refused an element; the elements added
// before stay.
template <typename K, typename Add>
bool get_sequence_body(orin::byte_reader& in, Add&& add) {
    std::uint64_t count = 0;
    if (!in.get_u64(count)) return false;
    if (count > in.remaining() / min_element_bytes<K>()) return false;
    K element{};
    for (std::uint64_t i = 0; i < count; ++i) {
        if (!get_element(in, element) || !add(element)) return false;
    }
    return true;
}

}  // namespace orin::db::nosql::nosql_db
