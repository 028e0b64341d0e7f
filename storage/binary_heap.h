// binary_heap: the binary min-heap discipline kept inside an xvector
// (core/xvector.h). The first `size` elements form an implicit tree: the
// children of index i are 2i + 1 and 2i + 2, the parent of i > 0 is
// (i - 1) / 2. Invariant (no NaN among the elements): no element is smaller
// than its parent (storage/element_order.h), so element 0 is a smallest.
// Slots past the size keep what they held; the array never shrinks.
// Thread safety: none; the heap container's lock guards the vector.
#pragma once

#include <cstdint>
#include <utility>

#include "core/xvector.h"
#include "storage/element_order.h"

namespace orin::adt {

// One sift-up step from index i: exchanges i with its parent when the parent
// is strictly greater, and answers the parent's index either way.
// requires: 1 <= i < heap.size.
template <typename T>
std::uint64_t heap_sift_up_step(orin::xvector<T>& heap, std::uint64_t i) {
    const std::uint64_t parent = (i - 1) / 2;
    if (element_less(heap.data[i], heap.data[parent])) std::swap(heap.data[i], heap.data[parent]);
    return parent;
}

// One sift-down step from index i: picks the left child when there is no
// right child or the left is strictly smaller, else the right (a tie picks
// the right); exchanges when the element at i is strictly greater than the
// pick and answers the pick's index; answers 0 (never a child's index) when
// the element stays.
// requires: i < heap.size.
template <typename T>
std::uint64_t heap_sift_down_step(orin::xvector<T>& heap, std::uint64_t i) {
    const std::uint64_t left = 2 * i + 1;
    const std::uint64_t right = left + 1;
    if (left >= heap.size) return 0;
    std::uint64_t pick = right;
    if (right >= heap.size || element_less(heap.data[left], heap.data[right])) pick = left;
    if (!element_less(heap.data[pick], heap.data[i])) return 0;
    std::swap(heap.data[i], heap.data[pick]);
    return pick;
}

// Appends value and sifts it up; the walk always goes on to the root.
// Throws std::bad_alloc (heap unchanged) when the array cannot grow; within
// the capacity it cannot fail.
template <typename T>
void heap_push(orin::xvector<T>& heap, T value) {
    heap.push_back(std::move(value));
    for (std::uint64_t i = heap.size - 1; i != 0;) i = heap_sift_up_step(heap, i);
}

// Removes element 0: the last element is copied over it, the size drops by
// one, and the copy sifts down. An empty heap is left alone. Never throws.
template <typename T>
void heap_pop(orin::xvector<T>& heap) {
    if (heap.size == 0) return;
    // A swap, not a copy, so that the slot past the new size keeps a live
    // element and the string buffers are reused without allocating.
    std::swap(heap.data[0], heap.data[heap.size - 1]);
    heap.resize(heap.size - 1);
    for (std::uint64_t i = 0;;) {
        i = heap_sift_down_step(heap, i);
        if (i == 0) break;
    }
}

}  // namespace orin::adt
