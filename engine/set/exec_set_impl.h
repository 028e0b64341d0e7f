// The body of exec_set (declared in engine/set/exec_set.h). Included only by
// the per-key-type units generated from engine/set/exec_set.cpp.in.
//
// Words whose slots share a shape share one helper that receives the slot as
// a member pointer. Every helper reads its tokens into locals first and calls
// the slot last, so a refused token never reaches the container; string
// temporaries are locals too and are freed on every way out.
#pragma once

#include <cstdint>
#include <new>

#include "engine/set/exec_set.h"
#include "engine/set/set_word.h"
#include "engine/typed_args.h"

namespace orin::db::nosql::nosql_db {

namespace set_detail {

template <typename K, typename V>
struct slots {
    using container = adt<K, V>;
    using of_key = bool (container::*)(const K&);
    using of_number_key = bool (container::*)(std::uint64_t, const K&);
    using of_key_key = bool (container::*)(const K&, const K&);
    using of_bounds_key = bool (container::*)(const K&, const K&, const K&);
};

template <typename K, typename V>
bool call(adt<K, V>& c, typename slots<K, V>::of_key slot, const K& new_value) {
    return (c.*slot)(new_value);
}

template <typename K, typename V>
bool call(adt<K, V>& c, typename slots<K, V>::of_number_key slot, const command_token& a1,
          const K& new_value) {
    std::uint64_t number = 0;
    if (!parse_typed_token(a1, number)) return false;
    return (c.*slot)(number, new_value);
}

template <typename K, typename V>
bool call(adt<K, V>& c, typename slots<K, V>::of_key_key slot, const command_token& a1,
          const K& new_value) {
    K key{};
    if (!parse_typed_token(a1, key)) return false;
    return (c.*slot)(key, new_value);
}

template <typename K, typename V>
bool call(adt<K, V>& c, typename slots<K, V>::of_bounds_key slot, const command_token& a1,
          const command_token& a2, const K& new_value) {
    K low{};
    if (!parse_typed_token(a1, low)) return false;
    K high{};
    if (!parse_typed_token(a2, high)) return false;
    return (c.*slot)(low, high, new_value);
}

template <typename K, typename V>
bool call_range(adt<K, V>& c, const command_token& a1, const command_token& a2, const K& new_value) {
    std::uint64_t first = 0;
    if (!parse_typed_token(a1, first)) return false;
    std::uint64_t last = 0;
    if (!parse_typed_token(a2, last)) return false;
    return c.set_range(first, last, new_value);
}

// "value": a1 is the key, the last token the new mapped value.
template <typename K, typename V>
bool call_set_value(adt<K, V>& c, const command_token& a1, const command_token& value) {
    K key{};
    if (!parse_typed_token(a1, key)) return false;
    V mapped{};
    if (!parse_typed_token(value, mapped)) return false;
    return c.set_value(key, mapped);
}

// Every word but "value": the new value (the last token) read as K first.
template <typename K, typename V>
bool run_key_word(adt<K, V>& c, set_word word, const command_token& a1, const command_token& a2,
                  const command_token& value) {
    using container = adt<K, V>;
    K new_value{};
    if (!parse_typed_token(value, new_value)) return false;
    switch (word) {
        case set_word::all: return call(c, &container::set_all, new_value);
        case set_word::first: return call(c, &container::set_first, new_value);
        case set_word::last: return call(c, &container::set_last, new_value);
        case set_word::max: return call(c, &container::set_max, new_value);
        case set_word::min: return call(c, &container::set_min, new_value);
        case set_word::nth: return call(c, &container::set_nth, a1, new_value);
        case set_word::first_k: return call(c, &container::set_first_k, a1, new_value);
        case set_word::last_k: return call(c, &container::set_last_k, a1, new_value);
        case set_word::max_k: return call(c, &container::set_max_k, a1, new_value);
        case set_word::min_k: return call(c, &container::set_min_k, a1, new_value);
        case set_word::val: return call(c, &container::set_val, a1, new_value);
        case set_word::eq: return call(c, &container::set_eq, a1, new_value);
        case set_word::gt: return call(c, &container::set_gt, a1, new_value);
        case set_word::ge: return call(c, &container::set_ge, a1, new_value);
        case set_word::lt: return call(c, &container::set_lt, a1, new_value);
        case set_word::le: return call(c, &container::set_le, a1, new_value);
        case set_word::lege: return call(c, &container::set_lege, a1, a2, new_value);
        case set_word::ltge: return call(c, &container::set_ltge, a1, a2, new_value);
        case set_word::legt: return call(c, &container::set_legt, a1, a2, new_value);
        case set_word::ltgt: return call(c, &container::set_ltgt, a1, a2, new_value);
        case set_word::range: return call_range(c, a1, a2, new_value);
        case set_word::value:
        case set_word::none: return false;
    }
    return false;
}

}  // namespace set_detail

template <typename K, typename V>
bool exec_set(adt<K, V>& container, const command_token& op, const command_token& a1,
              const command_token& a2, const command_token& value) {
    if (op.length == 0) return false;  // an empty quoted word: nothing is read
    const set_word word = read_set_word(op.text, op.length);
    if (word == set_word::value) return set_detail::call_set_value(container, a1, value);
    return set_detail::run_key_word(container, word, a1, a2, value);
}

}  // namespace orin::db::nosql::nosql_db
