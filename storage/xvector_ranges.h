// Element-range operations on an xvector (core/xvector.h): rotation,
// reversal and exchange of adjacent runs, and the positional insert and
// erases that the vector container builds on. Elements only change places:
// an erase rotates the removed elements to just past the new size, where
// they stay (a string keeps its buffer) until a later store overwrites them;
// nothing here shrinks or frees the array.
// Positions are 0-based indexes; the index equal to the size is the end.
// No operation checks its positions: the callers keep the limits stated in
// each requires. Exchanges go through std::swap, which for strings trades
// buffers and cannot fail. Thread safety: none; the owner's lock guards the
// vector.
#pragma once

#include <cstdint>
#include <utility>

#include "core/xvector.h"

namespace orin::adt {

// Reverses the n elements from first (the first exchanged with the last,
// and so on inwards). n <= 1 changes nothing.
template <typename T>
void range_reverse(T* first, std::uint64_t n) {
    for (std::uint64_t i = 0; i < n / 2; ++i) std::swap(first[i], first[n - 1 - i]);
}

// Exchanges the adjacent runs A (a elements at first) and B (b elements at
// second) so that B comes first, each keeping its order.
// requires: second == first + a.
template <typename T>
void range_swap(T* first, std::uint64_t a, T* second, std::uint64_t b) {
    range_reverse(first, a);
    range_reverse(second, b);
    range_reverse(first, a + b);
}

// Rotates the n elements from first right by k places: the last k come
// first, in their order. A negative k rotates left by -k. Nothing happens
// for a null first, n == 0 or k == 0.
// requires: -n <= k <= n.
template <typename T>
void range_rotate(T* first, std::uint64_t n, std::int64_t k) {
    if (first == nullptr || n == 0 || k == 0) return;
    const std::uint64_t right = k > 0 ? static_cast<std::uint64_t>(k) : n - static_cast<std::uint64_t>(-k);
    range_swap(first, n - right, first + (n - right), right);
}

// Makes dst an element-wise copy of src (same size, equal elements); slots
// of dst past the new size are untouched. Throws std::bad_alloc when the
// array or a string cannot grow.
template <typename T>
void xvector_assign(orin::xvector<T>& dst, const orin::xvector<T>& src) {
    dst.resize(src.size);
    for (std::uint64_t i = 0; i < src.size; ++i) dst.data[i] = src.data[i];
}

// Inserts a copy of value before index i (i == size appends) and answers i.
// The copy is made and the array grown before anything moves, so a
// std::bad_alloc leaves the vector as it was.
// requires: i <= v.size.
template <typename T>
std::uint64_t xvector_insert_at(orin::xvector<T>& v, std::uint64_t i, const T& value) {
    T copy(value);  // value may live in v, whose array the growth may move
    v.resize(v.size + 1);
    range_rotate(v.data + i, v.size - i, 1);
    v.data[i] = std::move(copy);
    return i;
}

// Removes the elements at indexes [i, j) and answers i; i == j, or i at the
// end, changes nothing. The removed elements end just past the new size.
// requires: i <= j <= v.size.
template <typename T>
std::uint64_t xvector_erase_range(orin::xvector<T>& v, std::uint64_t i, std::uint64_t j) {
    const std::uint64_t count = j - i;
    if (v.data == nullptr || i >= v.size || count == 0) return i;
    range_rotate(v.data + i, v.size - i, -static_cast<std::int64_t>(count));
    v.resize(v.size - count);
    return i;
}

// Removes the element at index i and answers i; i == size changes nothing.
// requires: i <= v.size.
template <typename T>
std::uint64_t xvector_erase_at(orin::xvector<T>& v, std::uint64_t i) {
    if (i >= v.size) return v.size;
    return xvector_erase_range(v, i, i + 1);
}

}  // namespace orin::adt
