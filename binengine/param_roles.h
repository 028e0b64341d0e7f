// Reading the parameters of a get, set, ins or del record by the role the
// operation gives each one. A role fixes how many of a field's bytes are
// read and into what; a field shorter than its role needs (or absent where
// the role needs bytes) refuses the operation before the container is
// touched, and no read goes past a field's bytes:
//   count, handle   the first 8 bytes, u64 little-endian (positions, counts,
//                   range bounds, list handles; the list checks a handle)
//   element<T>      a key, bound or new value of type T (or a mapped value
//                   of the value type): numbers, date, time and datetime
//                   from the first width bytes (1, 2, 4, 8; 4, 7, 11) in the
//                   field layout of binengine/param_encoders.h, the bytes
//                   after them not read; a string is all of the field's
//                   bytes, and an absent string the empty one
//   value_or_default<V>  the mapped value of a plain insert: as element<V>,
//                   and when absent V's default: 0, the empty string,
//                   2020-10-16, 17:34:36.0, or the all-zero datetime
// Pure functions over the record's bytes, which the caller keeps alive.
#pragma once

#include <cstdint>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

#include "binengine/operation_body.h"
#include "containers/element_codec.h"
#include "core/le_codec.h"
#include "core/xstring.h"

namespace orin::db::nosql {

// The parameters of one operation record, numbered from 0 (parameter 1).
using operation_params = std::array<param_view, max_set_params>;

// count and handle: false when the field is absent or shorter than 8 bytes.
inline bool read_count(param_view p, std::uint64_t& out) {
    if (!p.is_present() || p.length < 8) return false;
    out = orin::decode_u64(p.bytes);
    return true;
}

// element<T>: false when a non-string field is absent or short.
template <typename T>
bool read_element(param_view p, T& out) {
    if constexpr (std::is_same_v<T, orin::xstr>) {
        out.resize(p.length, 0);
        if (p.length != 0) std::memcpy(out.data, p.bytes, p.length);
        return true;
    } else {
        if (!p.is_present()) return false;
        orin::byte_reader in(p.bytes, p.length);
        return nosql_db::get_element(in, out);
    }
}

struct count_role {
    using type = std::uint64_t;
    static bool read(param_view p, std::uint64_t& out) { return read_count(p, out); }
};

template <typename T>
struct element_role {
    using type = T;
    static bool read(param_view p, T& out) { return read_element(p, out); }
};

template <typename V>
struct value_or_default_role {
    using type = V;
    static bool read(param_view p, V& out) {
        if (p.is_present()) return read_element(p, out);
        out = V{};
        return true;
    }
};

namespace param_roles_detail {

template <typename... Roles, typename Call, std::size_t... I>
bool call_with(const operation_params& params, Call& call, std::index_sequence<I...>) {
    std::tuple<typename Roles::type...> args;
    if (!(Roles::read(params[I], std::get<I>(args)) && ...)) return false;
    return std::apply(call, args);
}

}  // namespace param_roles_detail

// Reads parameter i by the i-th role (parameter 1 first; a later one is not
// read once one is refused) and answers call(the values...); false when a
// parameter is refused, call not made.
template <typename... Roles, typename Call>
bool call_with_params(const operation_params& params, Call&& call) {
    static_assert(sizeof...(Roles) <= max_set_params);
    return param_roles_detail::call_with<Roles...>(params, call, std::index_sequence_for<Roles...>{});
}

}  // namespace orin::db::nosql
