// The element types as the container templates see them: the integer key
// types of the hash kinds. The list itself, its C++ types and the
// instantiation macro VYR_FOR_EACH_ELEMENT_TYPE live in core/.
#pragma once

#include <type_traits>

#include "core/element_type_list.h"

namespace orin::db::nosql::nosql_db {

// True for the eight integer key types of the hash kinds.
template <typename K>
inline constexpr bool is_integer_key = std::is_integral_v<K> && !std::is_same_v<K, bool>;

}  // namespace orin::db::nosql::nosql_db
