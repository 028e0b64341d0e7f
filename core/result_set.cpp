#include "core/result_set.h"

#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace orin {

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
        copy = new char[source.text_length];
        if (source.text_length != 0) std::memcpy(copy, source.text, source.text_length);
    }
    delete[] text;
    text = copy;
    text_length = source.text_length;
    std::memcpy(value, source.value, value_bytes);
}

void result_cell::destroy() {
    delete[] text;
    text = nullptr;
    text_length = 0;
    value[0] = 0;
}

void result_column::destroy() {
    cells.destroy();
    name = xstr();
}

result_set::result_set(result_set&& other) noexcept
    : columns(other.columns), count(other.count), capacity(other.capacity) {
    other.columns = nullptr;
    other.count = 0;
    other.capacity = 0;
}

result_set& result_set::operator=(result_set&& other) noexcept {
    if (this == &other) return *this;
    destroy();
    std::swap(columns, other.columns);
    std::swap(count, other.count);
    std::swap(capacity, other.capacity);
    return *this;
}

void result_set::resize(std::uint64_t n) {
    if (n > capacity) {
        constexpr std::uint64_t max_columns =
            std::numeric_limits<std::uint64_t>::max() / 2 / sizeof(result_column);
        if (n > max_columns) throw std::bad_alloc();
        const std::uint64_t new_capacity = 2 * n;
        auto* grown = new result_column[new_capacity];
        // Every slot of the old capacity keeps its index, counted or not.
        for (std::uint64_t i = 0; i < capacity; ++i) grown[i] = std::move(columns[i]);
        delete[] columns;
        columns = grown;
        capacity = new_capacity;
    }
    count = n;
}

void result_set::destroy() {
    delete[] columns;
    columns = nullptr;
    count = 0;
    capacity = 0;
}

}  // namespace orin
