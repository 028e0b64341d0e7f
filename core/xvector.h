// xvector: the growable array {data, size, capacity} in which container
// operations answer their lists and split answers its pieces (result
// columns keep their cells in result_rows, core/result_set.h, which grows
// by the same rule). The element array is made for its whole
// capacity: plain elements zeroed, class elements default-constructed (a new
// date is 2020-10-16, a new time 17:34:36.0). Growing to n > capacity
// reserves 2n; the capacity never shrinks, and shrinking destroys nothing:
// elements past `size` stay until overwritten or released.
// Copies are deep (same capacity, every slot copied); a moved-from vector is
// empty. Thread safety: const calls may run concurrently; anything else
// needs the owner's lock.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <utility>

namespace orin {

template <typename T>
struct xvector {
    T* data = nullptr;           // owned array of `capacity` elements, or null
    std::uint64_t size = 0;      // elements in use
    std::uint64_t capacity = 0;  // elements allocated

    xvector() = default;
    xvector(const xvector& other) { copy_from(other); }
    xvector& operator=(const xvector& other) {
        if (this != &other) {
            xvector copy(other);
            swap(copy);
        }
        return *this;
    }
    xvector(xvector&& other) noexcept { swap(other); }
    xvector& operator=(xvector&& other) noexcept {
        if (this != &other) {
            destroy();
            swap(other);
        }
        return *this;
    }
    ~xvector() { destroy(); }

    // Sets size to n. When n > capacity the array first grows to 2n: a new
    // array is made, every slot of the old capacity moves to the same index,
    // the old array is released. Throws std::bad_alloc (vector unchanged)
    // when the memory cannot be had or 2n elements cannot be represented.
    void resize(std::uint64_t n) {
        if (n > capacity) grow_to(n);
        size = n;
    }

    // Grows by one element (the rule of resize) and stores a copy of value.
    void push_back(const T& value) {
        T copy(value);  // value may live in this array, which resize may move
        resize(size + 1);
        data[size - 1] = std::move(copy);
    }
    void push_back(T&& value) {
        T taken(std::move(value));
        resize(size + 1);
        data[size - 1] = std::move(taken);
    }

    // Destroys every allocated element and frees the array; the vector is empty.
    void destroy() {
        delete[] data;
        data = nullptr;
        size = 0;
        capacity = 0;
    }

    // requires: i < size (i < capacity for slots kept after a shrink).
    T& operator[](std::uint64_t i) { return data[i]; }
    const T& operator[](std::uint64_t i) const { return data[i]; }

    // The elements in use; pointers stay valid until the next growth or destroy.
    T* begin() { return data; }
    T* end() { return data + size; }
    const T* begin() const { return data; }
    const T* end() const { return data + size; }
    bool is_empty() const { return size == 0; }

    void swap(xvector& other) noexcept {
        std::swap(data, other.data);
        std::swap(size, other.size);
        std::swap(capacity, other.capacity);
    }

private:
    // Out of line: growth is the rare path, and inlined into callers that
    // shrink (resize to a smaller n) it misleads GCC's -O3 bounds warnings.
    [[gnu::noinline]] void grow_to(std::uint64_t n) {
        constexpr std::uint64_t max_elements =
            std::numeric_limits<std::uint64_t>::max() / 2 / sizeof(T);
        if (n > max_elements) throw std::bad_alloc();
        const std::uint64_t new_capacity = 2 * n;
        T* grown = new T[new_capacity]();
        std::move(data, data + capacity, grown);
        delete[] data;
        data = grown;
        capacity = new_capacity;
    }

    void copy_from(const xvector& other) {
        if (other.capacity == 0) return;
        std::unique_ptr<T[]> copy(new T[other.capacity]());
        for (std::uint64_t i = 0; i < other.capacity; ++i) copy[i] = other.data[i];
        data = copy.release();
        size = other.size;
        capacity = other.capacity;
    }
};

}  // namespace orin
