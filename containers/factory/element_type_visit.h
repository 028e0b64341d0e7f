// Calls a generic function with a tag of the C++ type of an element type,
// so that one switch turns a run-time element type into a template argument.
#pragma once

#include <cstdint>

#include "core/date_time.h"
#include "core/type_desc.h"
#include "core/xstring.h"

namespace orin::db::nosql::nosql_db {

template <typename T>
struct type_tag {
    using type = T;
};

// Answers f(type_tag<T>{}) for the C++ type T of `type`.
template <typename F>
decltype(auto) with_element_type(orin::element_type type, F&& f) {
    using orin::element_type;
    switch (type) {
        case element_type::i08: return f(type_tag<std::int8_t>{});
        case element_type::i16: return f(type_tag<std::int16_t>{});
        case element_type::i32: return f(type_tag<std::int32_t>{});
        case element_type::i64: return f(type_tag<std::int64_t>{});
        case element_type::u08: return f(type_tag<std::uint8_t>{});
        case element_type::u16: return f(type_tag<std::uint16_t>{});
        case element_type::u32: return f(type_tag<std::uint32_t>{});
        case element_type::u64: return f(type_tag<std::uint64_t>{});
        case element_type::float32: return f(type_tag<float>{});
        case element_type::float64: return f(type_tag<double>{});
        case element_type::string: return f(type_tag<orin::xstr>{});
        case element_type::date: return f(type_tag<orin::date>{});
        case element_type::time: return f(type_tag<orin::time>{});
        case element_type::datetime: return f(type_tag<orin::date_time>{});
    }
    __builtin_unreachable();  // every enumerator is handled above
}

}  // namespace orin::db::nosql::nosql_db
