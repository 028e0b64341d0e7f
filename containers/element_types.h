// The 14 element types as C++ types, and the lists the explicit
// instantiations of the container templates are written from.
// i08..u64 are the fixed-width integers, float and double the IEEE types,
// then orin::xstr, orin::date, orin::time and orin::date_time.
#pragma once

#include <cstdint>
#include <type_traits>

#include "core/date_time.h"
#include "core/xstring.h"

namespace orin::db::nosql::nosql_db {

// True for the eight integer key types of the hash kinds.
template <typename K>
inline constexpr bool is_integer_key = std::is_integral_v<K> && !std::is_same_v<K, bool>;

}  // namespace orin::db::nosql::nosql_db

// Instantiation lists: X(T) for each element type, X(K, V) for each value
// type V over one K. They only expand declarations; no control flow.
#define VYR_FOR_EACH_ELEMENT_TYPE(X)                                              \
    X(std::int8_t) X(std::int16_t) X(std::int32_t) X(std::int64_t)               \
    X(std::uint8_t) X(std::uint16_t) X(std::uint32_t) X(std::uint64_t)           \
    X(float) X(double) X(orin::xstr) X(orin::date) X(orin::time) X(orin::date_time)

#define VYR_FOR_EACH_VALUE_TYPE(X, K)                                                     \
    X(K, std::int8_t) X(K, std::int16_t) X(K, std::int32_t) X(K, std::int64_t)           \
    X(K, std::uint8_t) X(K, std::uint16_t) X(K, std::uint32_t) X(K, std::uint64_t)       \
    X(K, float) X(K, double) X(K, orin::xstr) X(K, orin::date) X(K, orin::time)          \
    X(K, orin::date_time)
