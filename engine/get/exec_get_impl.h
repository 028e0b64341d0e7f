// The body of exec_get (declared in engine/get/exec_get.h). Included only by
// the per-key-type units generated from engine/get/exec_get.cpp.in.
//
// Each word selects one slot; slots of the same shape share one helper that
// receives the slot as a member pointer, so one (K, V) pair compiles a dozen
// small bodies rather than thirty.
#pragma once

#include <cstdint>
#include <limits>

#include "core/fill_result.h"
#include "core/type_desc.h"
#include "core/xvector.h"
#include "engine/get/answer_list.h"
#include "engine/get/exec_get.h"
#include "engine/get/get_columns.h"
#include "engine/get/get_word.h"
#include "engine/typed_args.h"

namespace orin::db::nosql::nosql_db {

namespace get_detail {

// The start value of the handle answers (ptr, ptr_n, ptr_p).
inline constexpr std::uint64_t no_handle = std::numeric_limits<std::uint64_t>::max();

// Member-pointer types for the container's get slots, grouped by signature so one helper per shape
// serves every word of that shape; each slot answers whether it answered and writes through its
// last reference argument.
template <typename K, typename V>
struct slots {
    using container = adt<K, V>;
    using list_of_all = bool (container::*)(xvector<K>&);
    using list_of_key = bool (container::*)(const K&, xvector<K>&);
    using list_of_bounds = bool (container::*)(const K&, const K&, xvector<K>&);
    using list_of_count = bool (container::*)(std::uint64_t, xvector<K>&);
    using key_of_none = bool (container::*)(K&);
    using key_of_number = bool (container::*)(std::uint64_t, K&);
    using number_of_key = bool (container::*)(const K&, std::uint64_t&);
    using number_of_number = bool (container::*)(std::uint64_t, std::uint64_t&);
    using flag_of_key = bool (container::*)(const K&, bool&);
};

template <typename K, typename V>
bool list_answer(adt<K, V>& c, typename slots<K, V>::list_of_all slot, result_set& out) {
    answer_list<K> list;
    // fill_result sets the column's row count to the list's length, so a slot that answers true
    // with an empty list still yields a column with zero rows; a false answer leaves out untouched
    // while the helper still returns true.
    if ((c.*slot)(list.items())) fill_result(list.items(), out);
    return true;
}

template <typename K, typename V>
bool list_answer(adt<K, V>& c, typename slots<K, V>::list_of_key slot, const command_token& a1,
                 result_set& out) {
    K key{};
    // A refused key returns false before any list is made or slot called, which is what lets
    // exec_get leave out unchanged on a refused argument.
    if (!parse_typed_token(a1, key)) return false;
    answer_list<K> list;
    if ((c.*slot)(key, list.items())) fill_result(list.items(), out);
    return true;
}

template <typename K, typename V>
bool list_answer(adt<K, V>& c, typename slots<K, V>::list_of_bounds slot, const command_token& a1,
                 const command_token& a2, result_set& out) {
    K low{};
    // low is read from a1 before high from a2, and a2 is not parsed at all when a1 is refused.
    if (!parse_typed_token(a1, low)) return false;
    K high{};
    if (!parse_typed_token(a2, high)) return false;
    answer_list<K> list;
    if ((c.*slot)(low, high, list.items())) fill_result(list.items(), out);
    return true;
}

template <typename K, typename V>
bool list_answer(adt<K, V>& c, typename slots<K, V>::list_of_count slot, const command_token& a1,
                 result_set& out) {
    std::uint64_t count = 0;
    // The count is read as u64 whatever K is; only the answer list holds keys.
    if (!parse_typed_token(a1, count)) return false;
    answer_list<K> list;
    if ((c.*slot)(count, list.items())) fill_result(list.items(), out);
    return true;
}

// get_range has a helper of its own rather than a shape: its bounds are positions read as u64, not
// keys, while its answer is still a list of K.
template <typename K, typename V>
bool range_answer(adt<K, V>& c, const command_token& a1, const command_token& a2, result_set& out) {
    std::uint64_t first = 0;
    if (!parse_typed_token(a1, first)) return false;
    std::uint64_t last = 0;
    if (!parse_typed_token(a2, last)) return false;
    answer_list<K> list;
    if (c.get_range(first, last, list.items())) fill_result(list.items(), out);
    return true;
}

template <typename K, typename V>
bool key_answer(adt<K, V>& c, typename slots<K, V>::key_of_none slot, result_set& out) {
    K key{};
    // key starts value-initialised; only a true answer adds its row, so a false one leaves the
    // result set with no column.
    if ((c.*slot)(key)) put_single_answer(key, out);
    return true;
}

template <typename K, typename V>
bool key_answer(adt<K, V>& c, typename slots<K, V>::key_of_number slot, const command_token& a1,
                result_set& out) {
    std::uint64_t number = 0;
    if (!parse_typed_token(a1, number)) return false;
    K key{};
    if ((c.*slot)(number, key)) put_single_answer(key, out);
    return true;
}

// start is what number holds before the slot runs, 0 for rank and idx and no_handle for ptr, so a
// slot that answers true without writing number reports that start value.
template <typename K, typename V>
bool number_answer(adt<K, V>& c, typename slots<K, V>::number_of_key slot, const command_token& a1,
                   std::uint64_t start, result_set& out) {
    K key{};
    if (!parse_typed_token(a1, key)) return false;
    std::uint64_t number = start;
    if ((c.*slot)(key, number)) put_u64_answer(number, out);
    return true;
}

template <typename K, typename V>
bool number_answer(adt<K, V>& c, typename slots<K, V>::number_of_number slot, const command_token& a1,
                   result_set& out) {
    std::uint64_t handle = 0;
    if (!parse_typed_token(a1, handle)) return false;
    // The answers of ptr_n and ptr_p start at no_handle, like ptr, while the handle argument
    // itself is read as u64 from a1.
    std::uint64_t number = no_handle;
    if ((c.*slot)(handle, number)) put_u64_answer(number, out);
    return true;
}

template <typename K, typename V>
bool count_answer(adt<K, V>& c, result_set& out) {
    std::uint64_t count = 0;
    if (c.get_count(count)) put_u64_answer(count, out);
    return true;
}

template <typename K, typename V>
bool flag_answer(adt<K, V>& c, typename slots<K, V>::flag_of_key slot, const command_token& a1,
                 result_set& out) {
    K key{};
    if (!parse_typed_token(a1, key)) return false;
    bool found = false;
    if ((c.*slot)(key, found)) put_flag_answer(found, out);
    return true;
}

template <typename K, typename V>
bool value_answer(adt<K, V>& c, const command_token& a1, result_set& out) {
    K key{};
    if (!parse_typed_token(a1, key)) return false;
    // Values are collected in a list of V, not K, so for a string V the answer_list makes a list
    // of its own rather than using a kept one.
    answer_list<V> values;
    if (c.get_value(key, values.items())) fill_result(values.items(), out);
    return true;
}

}  // namespace get_detail

// Each case returns its helper's result directly, so false only ever comes from a refused
// argument; the three name cases write their column unconditionally.
template <typename K, typename V>
bool exec_get(adt<K, V>& c, const command_token& op, const command_token& a1, const command_token& a2,
              result_set& out) {
    using namespace get_detail;
    using A = adt<K, V>;
    // Only op's text and length reach the recogniser; a1 and a2 are passed on untouched and read
    // only by the chosen case's helper.
    switch (recognise_get_word(op.text, op.length)) {
        // An unrecognised or empty word returns true with out untouched, the same outcome as a
        // slot that answered false.
        case get_op::none: return true;
        case get_op::kind_name: put_text_answer(c.kind(), out); return true;
        case get_op::key_type_name: put_text_answer(type_desc_name(c.key_desc), out); return true;
        case get_op::value_type_name: put_text_answer(type_desc_name(c.value_desc), out); return true;
        case get_op::all: return list_answer<K, V>(c, &A::get_all, out);
        case get_op::count: return count_answer(c, out);
        // contain and ucontain share flag_answer: the flag starts false and is written as a u08 1
        // or 0 only when the slot answers true.
        case get_op::contain: return flag_answer<K, V>(c, &A::get_contain, a1, out);
        case get_op::ucontain: return flag_answer<K, V>(c, &A::get_ucontain, a1, out);
        case get_op::eq: return list_answer<K, V>(c, &A::get_eq, a1, out);
        case get_op::gt: return list_answer<K, V>(c, &A::get_gt, a1, out);
        case get_op::ge: return list_answer<K, V>(c, &A::get_ge, a1, out);
        case get_op::lt: return list_answer<K, V>(c, &A::get_lt, a1, out);
        case get_op::le: return list_answer<K, V>(c, &A::get_le, a1, out);
        case get_op::lege: return list_answer<K, V>(c, &A::get_lege, a1, a2, out);
        case get_op::ltge: return list_answer<K, V>(c, &A::get_ltge, a1, a2, out);
        case get_op::legt: return list_answer<K, V>(c, &A::get_legt, a1, a2, out);
        case get_op::ltgt: return list_answer<K, V>(c, &A::get_ltgt, a1, a2, out);
        case get_op::first_k: return list_answer<K, V>(c, &A::get_first_k, a1, out);
        case get_op::last_k: return list_answer<K, V>(c, &A::get_last_k, a1, out);
        case get_op::max_k: return list_answer<K, V>(c, &A::get_max_k, a1, out);
        case get_op::min_k: return list_answer<K, V>(c, &A::get_min_k, a1, out);
        case get_op::range: return range_answer(c, a1, a2, out);
        case get_op::first: return key_answer<K, V>(c, &A::get_first, out);
        case get_op::last: return key_answer<K, V>(c, &A::get_last, out);
        case get_op::max: return key_answer<K, V>(c, &A::get_max, out);
        case get_op::min: return key_answer<K, V>(c, &A::get_min, out);
        case get_op::nth: return key_answer<K, V>(c, &A::get_nth, a1, out);
        case get_op::val: return key_answer<K, V>(c, &A::get_val, a1, out);
        case get_op::rank: return number_answer<K, V>(c, &A::get_rank, a1, 0, out);
        case get_op::idx: return number_answer<K, V>(c, &A::get_idx, a1, 0, out);
        case get_op::ptr: return number_answer<K, V>(c, &A::get_ptr, a1, no_handle, out);
        case get_op::ptr_n: return number_answer<K, V>(c, &A::get_ptr_n, a1, out);
        case get_op::ptr_p: return number_answer<K, V>(c, &A::get_ptr_p, a1, out);
        // The only word whose column is typed V rather than K, u64, u08 or string.
        case get_op::value: return value_answer(c, a1, out);
    }
    // Every get_op enumerator has a case above, so this return is reached only for a value outside
    // them, and it answers like none.
    return true;
}

}  // namespace orin::db::nosql::nosql_db
