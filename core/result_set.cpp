/*
 * Implements the moves, deep copies, growth and release declared for result cells, rows and sets.
 * Rows and sets share one scheme: a two-element array inside the object serves the first growth,
 * and larger arrays come from the heap at twice the requested count. Every move or copy handles
 * the inner case by moving or copying the elements, because pointing at the source's inner array
 * would point into the source object.
 */
#include "core/result_set.h"

#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <utility>

namespace orin {

namespace {

// The capacity that growing to n makes; throws when 2n elements of T
// cannot be represented.
template <typename T>
std::uint64_t grown_capacity(std::uint64_t n) {
    // The bound keeps 2n times sizeof(T) within 64 bits, so a larger n throws before any
    // allocation and the owner stays unchanged.
    constexpr std::uint64_t max_elements = std::numeric_limits<std::uint64_t>::max() / 2 / sizeof(T);
    if (n > max_elements) throw std::bad_alloc();
    return 2 * n;
}

}  // namespace

result_cell::result_cell(result_cell&& source) noexcept
    : text(source.text), text_length(source.text_length) {
    std::memcpy(value, source.value, value_bytes);
    source.text = nullptr;
    source.text_length = 0;
}

result_cell& result_cell::operator=(result_cell&& source) noexcept {
    if (this == &source) return *this;
    delete[] text;
    std::memcpy(value, source.value, value_bytes);
    text = source.text;
    text_length = source.text_length;
    source.text = nullptr;
    source.text_length = 0;
    return *this;
}

void result_cell::assign(const result_cell& source) {
    char* copy = nullptr;
    if (source.text != nullptr) {
        // A non-null text of length 0 still gets its own array, so a present empty text stays
        // distinct from a null one.
        copy = new char[source.text_length];
        if (source.text_length != 0) std::memcpy(copy, source.text, source.text_length);
    }
    // The old text is freed only after the copy exists, so a failed allocation leaves the cell as
    // it was.
    delete[] text;
    text = copy;
    text_length = source.text_length;
    std::memcpy(value, source.value, value_bytes);
}

void result_cell::destroy() {
    delete[] text;
    text = nullptr;
    text_length = 0;
    // Only byte 0 is cleared, which is why grow_to zeroes every value byte of reused inner cells.
    value[0] = 0;
}

result_rows& result_rows::operator=(const result_rows& other) {
    if (this != &other) {
        // Copying before destroying means a throw during the copy leaves these rows untouched.
        result_rows copy(other);
        destroy();
        take(copy);
    }
    return *this;
}

result_rows& result_rows::operator=(result_rows&& other) noexcept {
    if (this != &other) {
        destroy();
        take(other);
    }
    return *this;
}

void result_rows::push_back(const result_cell& cell) {
    result_cell copy(cell);  // cell may be one of these rows, which growing moves
    push_back(std::move(copy));
}

void result_rows::push_back(result_cell&& cell) {
    // The cell is taken before resize for the same reason as the copy above: it may lie in the
    // array that growing moves.
    result_cell taken(std::move(cell));
    resize(size + 1);
    data[size - 1] = std::move(taken);
}

void result_rows::grow_to(std::uint64_t n) {
    const std::uint64_t new_capacity = grown_capacity<result_cell>(n);
    if (new_capacity <= inner_capacity) {
        // Only an empty array grows this little. Unused inner cells own no
        // text (released or moved out), so clearing their bytes makes them new.
        for (result_cell& cell : inner_) std::memset(cell.value, 0, result_cell::value_bytes);
        data = inner_;
    } else {
        // The new array exists before anything moves, so std::bad_alloc leaves the rows unchanged;
        // growing from capacity 2 to n = 3 makes 6 cells and moves both old ones.
        std::unique_ptr<result_cell[]> grown(new result_cell[new_capacity]);
        // All capacity slots move, not just size, so cells kept after a shrink stay at their
        // indexes.
        for (std::uint64_t i = 0; i < capacity; ++i) grown[i] = std::move(data[i]);
        if (!is_inner()) delete[] data;
        data = grown.release();
    }
    capacity = new_capacity;
}

void result_rows::copy_from(const result_rows& other) {
    if (other.capacity == 0) return;
    if (other.is_inner()) {
        // Both inner cells are copied, in use or not, to match the source's capacity of 2.
        for (std::uint64_t i = 0; i < inner_capacity; ++i) inner_[i].assign(other.inner_[i]);
        data = inner_;
    } else {
        std::unique_ptr<result_cell[]> copy(new result_cell[other.capacity]);
        for (std::uint64_t i = 0; i < other.capacity; ++i) copy[i].assign(other.data[i]);
        data = copy.release();
    }
    size = other.size;
    capacity = other.capacity;
}

void result_rows::take(result_rows& other) noexcept {
    // The inner cells are moved one by one because other.data points into other itself.
    if (other.is_inner()) {
        for (std::uint64_t i = 0; i < inner_capacity; ++i) inner_[i] = std::move(other.inner_[i]);
        data = inner_;
    } else {
        data = other.data;
    }
    size = other.size;
    capacity = other.capacity;
    // The source is left {null, 0, 0}; its moved-out inner cells own no text.
    other.data = nullptr;
    other.size = 0;
    other.capacity = 0;
}

void result_rows::destroy() {
    if (is_inner()) {
        for (result_cell& cell : inner_) cell.destroy();
    } else {
        delete[] data;
    }
    data = nullptr;
    size = 0;
    capacity = 0;
}

void result_column::destroy() {
    cells.destroy();
    if (name.data != nullptr) name = xstr();  // most answer columns have no name
}

result_set& result_set::operator=(result_set&& other) noexcept {
    if (this != &other) {
        destroy();
        take(other);
    }
    return *this;
}

void result_set::take(result_set& other) noexcept {
    if (other.is_inner()) {
        for (std::uint64_t i = 0; i < inner_capacity; ++i) inner_[i] = std::move(other.inner_[i]);
        columns = inner_;
    } else {
        columns = other.columns;
    }
    count = other.count;
    capacity = other.capacity;
    other.columns = nullptr;
    other.count = 0;
    other.capacity = 0;
}

void result_set::resize(std::uint64_t n) {
    if (n > capacity) {
        const std::uint64_t new_capacity = grown_capacity<result_column>(n);
        // Only n = 1 fits the inner array: resize(1) on an empty set gives capacity 2.
        if (new_capacity <= inner_capacity) {
            // Only an empty set grows this little. Unused inner columns own
            // no name and no rows (released or moved out), so a new type
            // makes them new.
            for (result_column& column : inner_) column.type = unset_column_type;
            columns = inner_;
        } else {
            // A throw from this allocation happens before any column moves, so the set stays
            // unchanged.
            auto* grown = new result_column[new_capacity];
            // Every slot of the old capacity keeps its index, counted or not.
            for (std::uint64_t i = 0; i < capacity; ++i) grown[i] = std::move(columns[i]);
            if (!is_inner()) delete[] columns;
            columns = grown;
        }
        capacity = new_capacity;
    }
    // Shrinking only lowers count; columns past it keep their rows and names.
    count = n;
}

void result_set::destroy() {
    if (is_inner()) {
        for (result_column& column : inner_) column.destroy();
    } else {
        delete[] columns;
    }
    columns = nullptr;
    count = 0;
    capacity = 0;
}

}  // namespace orin
