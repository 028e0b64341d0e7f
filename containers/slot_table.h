// slot_table<K, T>: the fixed-size direct-index table of the hash kinds over
// an integer key type K. It holds slot_count cell pointers, null for a free
// slot; an occupied slot points to one heap cell holding one T (hashmap: the
// value; hashtable: the key itself). There is no hashing and no probing: a
// key's slot is the key widened to 64 bits, plus key_bias<K>() for a signed
// K (so slot order is key order and the type's smallest key has slot 0). A
// key whose slot is not below slot_count is out of range and refused; it is
// never reduced modulo the count, so nothing is read past the array.
// Ownership: the table owns the pointer array and every cell; no pointer to
// a cell leaves the owning container (readers copy the item out).
// Invariants: every slot is null or points to a live cell; slot_count never
// changes once allocated. No lock: the owning container's lock guards it.
// Not copyable.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <utility>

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

// 2^(bits - 1) for a signed K, 0 for an unsigned one.
template <typename K>
constexpr std::uint64_t key_bias() {
    if constexpr (std::is_signed_v<K>) {
        return std::uint64_t{1} << (8 * sizeof(K) - 1);
    } else {
        return 0;
    }
}

// The slot of a key: sign-extended to 64 bits, plus the bias, modulo 2^64.
template <typename K>
constexpr std::uint64_t slot_of(K key) {
    if constexpr (std::is_signed_v<K>) {
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(key)) + key_bias<K>();
    } else {
        return static_cast<std::uint64_t>(key);
    }
}

// The key of a slot: the inverse of slot_of. requires: slot < max_slot_count<K>().
template <typename K>
constexpr K key_of_slot(std::uint64_t slot) {
    return static_cast<K>(slot - key_bias<K>());
}

// True iff an array of count pointers can be asked of the allocator: its
// byte size fits in a size_t and in the machine's physical memory (a table
// beyond it would only be taken back by the system later, under load).
bool slot_array_fits(std::uint64_t count);

template <typename K, typename T>
struct slot_table {
    static_assert(std::is_integral_v<K>, "the hash kinds are keyed by integers");

    std::uint64_t slot_count = 0;  // fixed once allocated
    T** slots = nullptr;           // slot_count cell pointers, null = free; null when slot_count is 0

    slot_table() = default;
    slot_table(const slot_table&) = delete;
    slot_table& operator=(const slot_table&) = delete;
    ~slot_table() { release(); }

    // Makes a table of count free slots. The array is zeroed by the system
    // page by page as it is touched, so free slots cost no memory until a
    // cell is stored near them. false: the array cannot be had (see
    // slot_array_fits, or the allocator refused); the table is unchanged.
    // requires: the table has no array yet.
    bool try_allocate(std::uint64_t count) {
        if (count == 0) return true;
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T*)) return false;  // byte size overflows
        if (!slot_array_fits(count)) return false;
        void* array = std::calloc(static_cast<std::size_t>(count), sizeof(T*));
        if (array == nullptr) return false;
        slots = static_cast<T**>(array);
        slot_count = count;
        return true;
    }

    // Frees every cell, then the array; the table has no slot afterwards.
    void release() {
        clear();
        std::free(slots);
        slots = nullptr;
        slot_count = 0;
    }

    bool in_range(K key) const { return slot_of(key) < slot_count; }

    // The cell of key; null when the key is out of range or free. The
    // pointer stays valid until the key is erased, moved or the table cleared.
    T* find(K key) const {
        const std::uint64_t slot = slot_of(key);
        return slot < slot_count ? slots[slot] : nullptr;
    }

    // Stores value under key: an occupied slot's cell is overwritten in
    // place (a string keeps its buffer when it is large enough), a free slot
    // gets a new cell, linked only once it is filled. false: key out of
    // range, table unchanged. Throws std::bad_alloc (the slot unchanged,
    // or an occupied cell left holding its old value).
    bool set(K key, const T& value) {
        const std::uint64_t slot = slot_of(key);
        if (slot >= slot_count) return false;
        if (slots[slot] != nullptr) {
            *slots[slot] = value;
        } else {
            slots[slot] = new T(value);
        }
        return true;
    }

    // Hashtable store: the key becomes its own cell. A present key is
    // written again (no visible change). false: key out of range.
    // Throws std::bad_alloc (slot unchanged).
    bool insert_key(K key) {
        static_assert(std::is_same_v<T, K>, "a hashtable's cells hold its keys");
        return set(key, key);
    }

    // Frees the cell of key. false: out of range or free (nothing changes).
    bool erase(K key) {
        const std::uint64_t slot = slot_of(key);
        if (slot >= slot_count || slots[slot] == nullptr) return false;
        delete slots[slot];
        slots[slot] = nullptr;
        return true;
    }

    // Moves the cell of `from` to the slot of `to`; a cell that `to` held
    // is freed (its item is replaced). The cell itself moves, so nothing is
    // allocated and nothing can fail half-way. false: `from` out of range
    // or free, or `to` out of range; the table is then unchanged. Moving a
    // present key onto itself answers true and changes nothing.
    bool move_cell(K from, K to) {
        const std::uint64_t source = slot_of(from);
        const std::uint64_t target = slot_of(to);
        if (source >= slot_count || slots[source] == nullptr || target >= slot_count) return false;
        if (source == target) return true;
        delete slots[target];
        slots[target] = std::exchange(slots[source], nullptr);
        return true;
    }

    // Hashtable re-key of a to b: a is free and b present afterwards. false
    // when a is out of range or absent, or b is out of range; the table is
    // then unchanged. b already present: the table holds one key fewer.
    bool rekey(K a, K b) {
        static_assert(std::is_same_v<T, K>, "a hashtable's cells hold its keys");
        if (!move_cell(a, b)) return false;
        *slots[slot_of(b)] = b;
        return true;
    }

    // Frees every cell; slot_count and the array stay and the table is
    // usable. Visits all slot_count slots but writes only occupied ones,
    // so the untouched pages of a large array stay unbacked.
    void clear() {
        for (std::uint64_t i = 0; i < slot_count; ++i) {
            if (slots[i] == nullptr) continue;
            delete slots[i];
            slots[i] = nullptr;
        }
    }

    // Calls visit(slot, const T& item) for every occupied slot in ascending
    // slot order (ascending key order). Visits all slot_count slots.
    template <typename Visit>
    void for_each_occupied(Visit&& visit) const {
        for (std::uint64_t i = 0; i < slot_count; ++i) {
            if (slots[i] != nullptr) visit(i, static_cast<const T&>(*slots[i]));
        }
    }

    // The number of occupied slots (a walk over every slot).
    std::uint64_t occupied() const {
        std::uint64_t n = 0;
        for_each_occupied([&n](std::uint64_t, const T&) { ++n; });
        return n;
    }
};

}  // namespace orin::db::nosql::nosql_db
