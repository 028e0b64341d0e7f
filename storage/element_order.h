// Order and equality of the elements of the sequence stores (heap, deque,
// vector): integers by their own width and signedness, float and double as
// IEEE numbers (a NaN equals nothing and is smaller than nothing; -0.0
// equals +0.0), strings by xstring::compare (signed bytes, a proper prefix
// first), date, time and datetime field by field as unsigned numbers.
#pragma once

#include <type_traits>

#include "storage/avl_key_order.h"

namespace orin::adt {

// True iff a orders strictly before b. With a NaN operand: false.
template <typename T>
bool element_less(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return a < b;
    } else {
        return avl_key_order<T>::less(a, b);
    }
}

// True iff a and b are equal elements (a NaN equals nothing, itself included).
template <typename T>
bool element_equal(const T& a, const T& b) {
    return avl_key_order<T>::equal(a, b);
}

}  // namespace orin::adt
