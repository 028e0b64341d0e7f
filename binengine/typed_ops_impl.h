// Bodies of the typed adapters (declared in binengine/typed_ops.h). Included
// only by the per-key-type units generated from binengine/typed_ops.cpp.in.
//
// Operations of the same shape share one helper that receives the slot as a
// member pointer and the parameter roles as template arguments.
#pragma once

#include <cstdint>
#include <type_traits>

#include "binengine/typed_ops.h"
#include "core/fill_result.h"
#include "core/xvector.h"
#include "engine/get/get_columns.h"

namespace orin::db::nosql {

namespace typed_ops_detail {

using nosql_db::put_single_answer;
using nosql_db::put_u64_answer;
using orin::xvector;

// True for the value type of every kind but map, multimap and hashmap.
template <typename V>
inline constexpr bool serves_single_kinds = std::is_same_v<V, std::uint8_t>;

// Turns a container's list answer into rows. A false answer refuses under every rule. as_listed
// fills the rows even from an empty list, while the other rules refuse an empty list, and once
// keeps only the first element: a list of 3 keys gives one row.
template <typename T>
bool answer_list(bool answered, xvector<T>& list, list_rule rule, orin::result_set& out) {
    if (!answered) return false;
    if (rule != list_rule::as_listed) {
        if (list.is_empty()) return false;
        if (rule == list_rule::once) list.size = 1;  // the elements after the first stop counting
    }
    orin::fill_result(list, out);
    return true;
}

// A list answer of T's type.
template <typename T, typename... Roles, typename C, typename Slot>
bool list_query(C& c, Slot slot, const operation_params& params, list_rule rule, orin::result_set& out) {
    // call_with_params reads the parameters by the roles in Roles and hands them to the lambda,
    // which passes them through the slot pointer to the container's member, with the output list
    // last.
    return call_with_params<Roles...>(params, [&](const auto&... args) {
        xvector<T> list;
        const bool answered = (c.*slot)(args..., list);
        return answer_list(answered, list, rule, out);
    });
}

// The k largest or smallest, the first or last k: a kind that answers
// whether it found anything finds nothing for k = 0.
template <typename C, typename Slot>
bool count_query(C& c, Slot slot, const operation_params& params, list_rule rule, orin::result_set& out) {
    // k is read only to catch k = 0 under a rule other than as_listed: such a request answers
    // false without calling the container. Example: max_k with k 0 and rule once gives false. A k
    // that does not read goes on to list_query, where count_role reads it again.
    std::uint64_t k = 0;
    if (rule != list_rule::as_listed && read_count(params[0], k) && k == 0) return false;
    return list_query<typename C::key_type, count_role>(c, slot, params, rule, out);
}

// One element of K's type.
template <typename... Roles, typename C, typename Slot>
bool single_query(C& c, Slot slot, const operation_params& params, orin::result_set& out) {
    return call_with_params<Roles...>(params, [&](const auto&... args) {
        // The element is value-initialised and written as a row only when the container answers
        // true, so a false answer leaves out empty.
        typename C::key_type element{};
        if (!(c.*slot)(args..., element)) return false;
        put_single_answer(element, out);
        return true;
    });
}

// A count, index, rank or list handle.
template <typename... Roles, typename C, typename Slot>
bool number_query(C& c, Slot slot, const operation_params& params, orin::result_set& out) {
    return call_with_params<Roles...>(params, [&](const auto&... args) {
        // Same shape as single_query, but the answer is always a u64 row, whatever K is.
        std::uint64_t number = 0;
        if (!(c.*slot)(args..., number)) return false;
        put_u64_answer(number, out);
        return true;
    });
}

// Whether a word is held: 1 or 0 as an i32.
template <typename C, typename Slot>
bool presence_query(C& c, Slot slot, const operation_params& params, orin::result_set& out) {
    // Takes exactly one parameter, an element of K's type, and writes the held flag as an i32 1 or
    // 0; a false answer from the container writes nothing.
    return call_with_params<element_role<typename C::key_type>>(params, [&](const auto& word) {
        bool held = false;
        if (!(c.*slot)(word, held)) return false;
        put_single_answer(std::int32_t{held ? 1 : 0}, out);
        return true;
    });
}

// A set, del or ins operation: its answer alone.
template <typename... Roles, typename C, typename Slot>
bool change(C& c, Slot slot, const operation_params& params) {
    // The container's boolean answer is the command's answer; nothing is written to a result.
    return call_with_params<Roles...>(params, [&](const auto&... args) { return (c.*slot)(args...); });
}

}  // namespace typed_ops_detail

// Dispatches a get code in two switches. The first holds operations instantiated for every (K, V)
// pair, the second only those instantiated when V is u08. A code found in neither, or a
// single-kind code over a pair with another V, falls through to false.
template <typename K, typename V>
bool typed_get(nosql_db::adt<K, V>& c, std::uint8_t op, const operation_params& p, list_rule rule,
               orin::result_set& out) {
    using namespace typed_ops_detail;
    using A = nosql_db::adt<K, V>;
    using key = element_role<K>;
    switch (static_cast<cmd_type>(op)) {
        case cmd_type::all: return list_query<K>(c, &A::get_all, p, rule, out);
        case cmd_type::eq: return list_query<K, key>(c, &A::get_eq, p, rule, out);
        case cmd_type::max: return single_query(c, &A::get_max, p, out);
        case cmd_type::min: return single_query(c, &A::get_min, p, out);
        // value_of lists V's type, selected by one element of K's type.
        case cmd_type::value_of: return list_query<V, key>(c, &A::get_value, p, rule, out);
        default: break;
    }
    if constexpr (serves_single_kinds<V>) {
        switch (static_cast<cmd_type>(op)) {
            case cmd_type::contain: return presence_query(c, &A::get_contain, p, out);
            case cmd_type::ucontain: return presence_query(c, &A::get_ucontain, p, out);
            case cmd_type::first: return single_query(c, &A::get_first, p, out);
            case cmd_type::last: return single_query(c, &A::get_last, p, out);
            // nth and ptr_at read a u64 position or handle rather than an element; both answer one
            // element of K's type.
            case cmd_type::nth: return single_query<count_role>(c, &A::get_nth, p, out);
            case cmd_type::ptr_at: return single_query<count_role>(c, &A::get_val, p, out);
            // The four k queries go through count_query for its k = 0 check.
            case cmd_type::first_k: return count_query(c, &A::get_first_k, p, rule, out);
            case cmd_type::last_k: return count_query(c, &A::get_last_k, p, rule, out);
            case cmd_type::max_k: return count_query(c, &A::get_max_k, p, rule, out);
            case cmd_type::min_k: return count_query(c, &A::get_min_k, p, rule, out);
            // range reads two u64 parameters before the list.
            case cmd_type::range: return list_query<K, count_role, count_role>(c, &A::get_range, p, rule, out);
            case cmd_type::ge: return list_query<K, key>(c, &A::get_ge, p, rule, out);
            case cmd_type::gt: return list_query<K, key>(c, &A::get_gt, p, rule, out);
            case cmd_type::le: return list_query<K, key>(c, &A::get_le, p, rule, out);
            case cmd_type::lt: return list_query<K, key>(c, &A::get_lt, p, rule, out);
            // The four two-bound queries read two elements of K's type, in the order the
            // container's member takes them.
            case cmd_type::lege: return list_query<K, key, key>(c, &A::get_lege, p, rule, out);
            case cmd_type::legt: return list_query<K, key, key>(c, &A::get_legt, p, rule, out);
            case cmd_type::ltge: return list_query<K, key, key>(c, &A::get_ltge, p, rule, out);
            case cmd_type::ltgt: return list_query<K, key, key>(c, &A::get_ltgt, p, rule, out);
            // idx_of, ptr_of and rank look up an element, while ptr_next and ptr_prev read a
            // handle; all five answer one u64.
            case cmd_type::idx_of: return number_query<key>(c, &A::get_idx, p, out);
            case cmd_type::ptr_of: return number_query<key>(c, &A::get_ptr, p, out);
            case cmd_type::rank: return number_query<key>(c, &A::get_rank, p, out);
            case cmd_type::ptr_next: return number_query<count_role>(c, &A::get_ptr_n, p, out);
            case cmd_type::ptr_prev: return number_query<count_role>(c, &A::get_ptr_p, p, out);
            default: break;
        }
    }
    // Reached by a code neither switch holds; nothing was written to out.
    return false;
}

// Each set operation reads one parameter more than the matching get: eq reads two elements, max
// and min one, and value_of an element of K's type followed by one of V's.
template <typename K, typename V>
bool typed_set(nosql_db::adt<K, V>& c, std::uint8_t op, const operation_params& p) {
    using namespace typed_ops_detail;
    using A = nosql_db::adt<K, V>;
    using key = element_role<K>;
    switch (static_cast<cmd_type>(op)) {
        case cmd_type::eq: return change<key, key>(c, &A::set_eq, p);
        case cmd_type::max: return change<key>(c, &A::set_max, p);
        case cmd_type::min: return change<key>(c, &A::set_min, p);
        case cmd_type::value_of: return change<key, element_role<V>>(c, &A::set_value, p);
        default: break;
    }
    if constexpr (serves_single_kinds<V>) {
        switch (static_cast<cmd_type>(op)) {
            // all takes a single element here, while the get and del forms of all take none.
            case cmd_type::all: return change<key>(c, &A::set_all, p);
            case cmd_type::first: return change<key>(c, &A::set_first, p);
            case cmd_type::last: return change<key>(c, &A::set_last, p);
            case cmd_type::nth: return change<count_role, key>(c, &A::set_nth, p);
            case cmd_type::ptr_at: return change<count_role, key>(c, &A::set_val, p);
            case cmd_type::first_k: return change<count_role, key>(c, &A::set_first_k, p);
            case cmd_type::last_k: return change<count_role, key>(c, &A::set_last_k, p);
            case cmd_type::max_k: return change<count_role, key>(c, &A::set_max_k, p);
            case cmd_type::min_k: return change<count_role, key>(c, &A::set_min_k, p);
            // range reads its two u64 bounds and then an element.
            case cmd_type::range: return change<count_role, count_role, key>(c, &A::set_range, p);
            case cmd_type::ge: return change<key, key>(c, &A::set_ge, p);
            case cmd_type::gt: return change<key, key>(c, &A::set_gt, p);
            case cmd_type::le: return change<key, key>(c, &A::set_le, p);
            case cmd_type::lt: return change<key, key>(c, &A::set_lt, p);
            case cmd_type::lege: return change<key, key, key>(c, &A::set_lege, p);
            case cmd_type::legt: return change<key, key, key>(c, &A::set_legt, p);
            case cmd_type::ltge: return change<key, key, key>(c, &A::set_ltge, p);
            case cmd_type::ltgt: return change<key, key, key>(c, &A::set_ltgt, p);
            default: break;
        }
    }
    // A code outside both switches, or one that a pair with this V does not serve, changes nothing
    // and answers false.
    return false;
}

// Each del operation reads the parameters of the matching get and no more: max, min, all, first
// and last read none, while eq and the one-bound queries read one element.
template <typename K, typename V>
bool typed_del(nosql_db::adt<K, V>& c, std::uint8_t op, const operation_params& p) {
    using namespace typed_ops_detail;
    using A = nosql_db::adt<K, V>;
    using key = element_role<K>;
    switch (static_cast<cmd_type>(op)) {
        case cmd_type::eq: return change<key>(c, &A::del_eq, p);
        case cmd_type::max: return change<>(c, &A::del_max, p);
        case cmd_type::min: return change<>(c, &A::del_min, p);
        default: break;
    }
    if constexpr (serves_single_kinds<V>) {
        switch (static_cast<cmd_type>(op)) {
            case cmd_type::all: return change<>(c, &A::del_all, p);
            case cmd_type::first: return change<>(c, &A::del_first, p);
            case cmd_type::last: return change<>(c, &A::del_last, p);
            case cmd_type::nth: return change<count_role>(c, &A::del_nth, p);
            // ptr_at deletes through del_ptr, reading a handle.
            case cmd_type::ptr_at: return change<count_role>(c, &A::del_ptr, p);
            case cmd_type::first_k: return change<count_role>(c, &A::del_first_k, p);
            case cmd_type::last_k: return change<count_role>(c, &A::del_last_k, p);
            case cmd_type::max_k: return change<count_role>(c, &A::del_max_k, p);
            case cmd_type::min_k: return change<count_role>(c, &A::del_min_k, p);
            // range reads two u64 parameters.
            case cmd_type::range: return change<count_role, count_role>(c, &A::del_range, p);
            case cmd_type::ge: return change<key>(c, &A::del_ge, p);
            case cmd_type::gt: return change<key>(c, &A::del_gt, p);
            case cmd_type::le: return change<key>(c, &A::del_le, p);
            case cmd_type::lt: return change<key>(c, &A::del_lt, p);
            case cmd_type::lege: return change<key, key>(c, &A::del_lege, p);
            case cmd_type::legt: return change<key, key>(c, &A::del_legt, p);
            case cmd_type::ltge: return change<key, key>(c, &A::del_ltge, p);
            case cmd_type::ltgt: return change<key, key>(c, &A::del_ltgt, p);
            default: break;
        }
    }
    // Same fall-through as typed_set.
    return false;
}

// The plain insert is checked before the kind test, so every pair serves it; its second parameter
// is read by value_or_default_role<V>.
template <typename K, typename V>
bool typed_ins(nosql_db::adt<K, V>& c, std::uint8_t op, const operation_params& p) {
    using namespace typed_ops_detail;
    using A = nosql_db::adt<K, V>;
    using key = element_role<K>;
    if (static_cast<ins_cmd_type>(op) == ins_cmd_type::plain) {
        return change<key, value_or_default_role<V>>(c, &A::ins_plain, p);
    }
    if constexpr (serves_single_kinds<V>) {
        switch (static_cast<ins_cmd_type>(op)) {
            // The placed inserts exist only where V is u08; ptr_at and nth read a u64 before the
            // element.
            case ins_cmd_type::first: return change<key>(c, &A::ins_first, p);
            case ins_cmd_type::last: return change<key>(c, &A::ins_last, p);
            case ins_cmd_type::ptr_at: return change<count_role, key>(c, &A::ins_val, p);
            case ins_cmd_type::nth: return change<count_role, key>(c, &A::ins_nth, p);
            default: break;
        }
    }
    // Any other code, or a placed insert over a pair whose V is not u08, answers false.
    return false;
}

}  // namespace orin::db::nosql
