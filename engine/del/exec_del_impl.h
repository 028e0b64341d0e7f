// The body of exec_del (declared in engine/del/exec_del.h). Included only by
// the per-key-type units generated from engine/del/exec_del.cpp.in.
// The word and its tokens are read once per key type into a del_request;
// only the final slot call depends on the value type.
#pragma once

#include <cstdint>

#include "containers/adt.h"
#include "core/element_type_visit.h"
#include "core/type_desc.h"
#include "engine/del/del_word.h"
#include "engine/del/exec_del.h"
#include "engine/typed_args.h"

namespace orin::db::nosql::nosql_db {

namespace del_detail {

// One del command with its tokens read. Which fields count depends on word.
template <typename K>
struct del_request {
    del_word word = del_word::none;
    std::uint64_t first_number = 0;   // count, position, list handle, range start
    std::uint64_t second_number = 0;  // range end
    K low{};                          // key or lower bound
    K high{};                         // upper bound
};

// Reads the tokens that request.word needs; false when one is refused.
template <typename K>
bool read_arguments(const command_token& a1, const command_token& a2, del_request<K>& request) {
    switch (request.word) {
        case del_word::none:
            return false;
        case del_word::all:
        case del_word::first:
        case del_word::last:
        case del_word::min:
        case del_word::max:
            return true;
        case del_word::first_k:
        case del_word::last_k:
        case del_word::min_k:
        case del_word::max_k:
        case del_word::nth:
        case del_word::ptr:
            return parse_typed_token(a1, request.first_number);
        case del_word::range:
            return parse_typed_token(a1, request.first_number) &&
                   parse_typed_token(a2, request.second_number);
        case del_word::eq:
        case del_word::gt:
        case del_word::ge:
        case del_word::lt:
        case del_word::le:
            return parse_typed_token(a1, request.low);
        case del_word::lege:
        case del_word::ltge:
        case del_word::legt:
        case del_word::ltgt:
            return parse_typed_token(a1, request.low) && parse_typed_token(a2, request.high);
    }
    return false;
}

template <typename K, typename V>
bool call_slot(adt<K, V>& c, const del_request<K>& r) {
    switch (r.word) {
        case del_word::all: return c.del_all();
        case del_word::first: return c.del_first();
        case del_word::last: return c.del_last();
        case del_word::min: return c.del_min();
        case del_word::max: return c.del_max();
        case del_word::first_k: return c.del_first_k(r.first_number);
        case del_word::last_k: return c.del_last_k(r.first_number);
        case del_word::min_k: return c.del_min_k(r.first_number);
        case del_word::max_k: return c.del_max_k(r.first_number);
        case del_word::nth: return c.del_nth(r.first_number);
        case del_word::ptr: return c.del_ptr(r.first_number);
        case del_word::range: return c.del_range(r.first_number, r.second_number);
        case del_word::eq: return c.del_eq(r.low);
        case del_word::gt: return c.del_gt(r.low);
        case del_word::ge: return c.del_ge(r.low);
        case del_word::lt: return c.del_lt(r.low);
        case del_word::le: return c.del_le(r.low);
        case del_word::lege: return c.del_lege(r.low, r.high);
        case del_word::ltge: return c.del_ltge(r.low, r.high);
        case del_word::legt: return c.del_legt(r.low, r.high);
        case del_word::ltgt: return c.del_ltgt(r.low, r.high);
        case del_word::none: return false;
    }
    return false;
}

// The container seen as adt<K, V> for the V its identity names, which the
// adt<K, V> constructor of the object itself recorded.
template <typename K>
bool call_by_value_type(ab_adt& container, const del_request<K>& r) {
    return orin::with_element_type(container.identity.value, [&](auto value_tag) {
        return call_slot(static_cast<adt<K, typename decltype(value_tag)::type>&>(container), r);
    });
}

}  // namespace del_detail

template <typename K>
bool exec_del(ab_adt& container, const command_token& op, const command_token& a1,
              const command_token& a2) {
    del_detail::del_request<K> request;
    request.word = read_del_word(op.text, op.length);
    if (!del_detail::read_arguments(a1, a2, request)) return false;
    return del_detail::call_by_value_type(container, request);
}

}  // namespace orin::db::nosql::nosql_db
