// slot_table<Cell>: the fixed-size table of the hash kinds over integer
// keys: slot_count cell pointers, null for an empty slot. A key's slot is
// the key plus the key type's bias; the table never grows after it is
// allocated. The table owns every cell and the pointer array.
// No lock: the owning container's lock guards it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace orin::db::nosql::nosql_db {

// The largest slot count that a table over K may have: the number of keys
// of K (256 for 8-bit keys, 65,536 for 16-bit, 2^32 for 32-bit); any count
// for 64-bit keys, whose range does not fit in a u64.
template <typename K>
constexpr std::uint64_t max_slot_count() {
    if constexpr (sizeof(K) >= 8) {
        return std::numeric_limits<std::uint64_t>::max();
    } else {
        return std::uint64_t{1} << (8 * sizeof(K));
    }
}

// True iff an array of count pointers can be asked of the allocator: its
// byte size fits in a size_t and in the machine's physical memory (a table
// beyond it would only be taken back by the system later, under load).
bool slot_array_fits(std::uint64_t count);

template <typename Cell>
struct slot_table {
    std::uint64_t slot_count = 0;  // fixed once allocated
    Cell** slots = nullptr;        // slot_count pointers, null = empty; null when slot_count is 0

    slot_table() = default;
    slot_table(const slot_table&) = delete;
    slot_table& operator=(const slot_table&) = delete;
    ~slot_table() { release(); }

    // Makes a table of count empty slots (zeroed lazily by the system).
    // false: the array cannot be had (see slot_array_fits, or the allocator
    // refused); the table is unchanged. requires: the table is empty.
    bool try_allocate(std::uint64_t count) {
        if (count == 0) return true;
        if (!slot_array_fits(count)) return false;
        void* array = std::calloc(static_cast<std::size_t>(count), sizeof(Cell*));
        if (array == nullptr) return false;
        slots = static_cast<Cell**>(array);
        slot_count = count;
        return true;
    }

    // Frees every occupied cell, then the array; the table is empty again.
    void release() {
        if (slots == nullptr) return;
        for (std::uint64_t i = 0; i < slot_count; ++i) delete slots[i];
        std::free(slots);
        slots = nullptr;
        slot_count = 0;
    }
};

}  // namespace orin::db::nosql::nosql_db
