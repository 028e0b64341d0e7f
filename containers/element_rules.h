// What a container may store. A result cell answers a string of at most
// 65,535 bytes, so no key or value longer than that is ever stored (an ins,
// a set or a load that brings one is refused): nothing stored can be
// answered cut. A NaN never becomes a key of an ordered container: it has
// no place in the key order. NaN values are stored as given.
#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "core/xstring.h"

namespace orin::db::nosql::nosql_db {

inline constexpr std::uint64_t max_stored_string_bytes = 65535;

// True iff v may be stored as a value (strings within the cell limit).
template <typename T>
bool is_storable_value(const T& v) {
    if constexpr (std::is_same_v<T, orin::xstr>) {
        return v.size <= max_stored_string_bytes;
    } else {
        (void)v;
        return true;
    }
}

// True iff k may become a key of an ordered container: storable as a
// value, and not a NaN.
template <typename K>
bool is_storable_key(const K& k) {
    if constexpr (std::is_floating_point_v<K>) {
        return !std::isnan(k);
    } else {
        return is_storable_value(k);
    }
}

}  // namespace orin::db::nosql::nosql_db
