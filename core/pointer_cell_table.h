// pointer_cell_table: a counted array of slots addressed by index; each slot
// is null or points to an owned cell holding one pointer. The cell owns
// nothing: for the database's container table it holds the container's
// address, and the container's owner destroys the container before the table
// is released. (The hash kinds' direct-index table is containers/slot_table.h.)
// The array is zeroed by the system page by page as it is touched, and the
// table counts its cells, so building and destroying a table whose slots are
// mostly empty does not walk them all.
// Not copyable; a move hands the slots over. Thread safety: none; the owner
// guards it with its own lock.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

namespace orin {

template <typename T>
struct pointer_cell_table {
    std::uint64_t slot_count = 0;  // number of slots
    T*** slots = nullptr;          // owned array of slot_count slots, or null
    std::uint64_t cell_count = 0;  // slots that hold a cell

    pointer_cell_table() = default;
    pointer_cell_table(const pointer_cell_table&) = delete;
    pointer_cell_table& operator=(const pointer_cell_table&) = delete;
    pointer_cell_table(pointer_cell_table&& other) noexcept { take(other); }
    pointer_cell_table& operator=(pointer_cell_table&& other) noexcept {
        if (this != &other) {
            destroy();
            take(other);
        }
        return *this;
    }
    ~pointer_cell_table() { destroy(); }

    // Makes n empty slots, replacing any earlier array. false (table left
    // as it was) when the memory cannot be had.
    bool try_create(std::uint64_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T**)) return false;
        auto* fresh = static_cast<T***>(std::calloc(static_cast<std::size_t>(n), sizeof(T**)));
        if (fresh == nullptr) return false;
        destroy();
        slots = fresh;
        slot_count = n;
        return true;
    }

    // The pointer held at index i; null for an empty slot or i out of range.
    T* get(std::uint64_t i) const {
        if (i >= slot_count || slots[i] == nullptr) return nullptr;
        return *slots[i];
    }

    // Stores p at index i, making the slot's cell when it has none.
    // false for i out of range; throws std::bad_alloc (slot unchanged).
    bool set(std::uint64_t i, T* p) {
        if (i >= slot_count) return false;
        if (slots[i] == nullptr) {
            slots[i] = new T*(p);
            ++cell_count;
        } else {
            *slots[i] = p;
        }
        return true;
    }

    // Frees the cell at index i (nothing for an empty slot or i out of range).
    void clear(std::uint64_t i) {
        if (i >= slot_count || slots[i] == nullptr) return;
        delete slots[i];
        slots[i] = nullptr;
        --cell_count;
    }

    // Frees every cell and nulls its slot, then frees the array; a table
    // whose array is null is left alone. The walk stops at the last cell.
    void destroy() {
        if (slots == nullptr) return;
        for (std::uint64_t i = 0; cell_count > 0 && i < slot_count; ++i) clear(i);
        std::free(slots);
        slots = nullptr;
        slot_count = 0;
    }

private:
    void take(pointer_cell_table& other) {
        slot_count = std::exchange(other.slot_count, 0);
        slots = std::exchange(other.slots, nullptr);
        cell_count = std::exchange(other.cell_count, 0);
    }
};

}  // namespace orin
