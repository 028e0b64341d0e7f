// slot_table<K, T>: the fixed-size direct-index table of the hash kinds over
// an integer key type K. It holds slot_count cell pointers, null for a free
// slot; an occupied slot points to one heap cell holding one T (hashmap: the
// value; hashtable: the key itself). There is no hashing and no probing: a
// key's slot is the key widened to 64 bits, plus key_bias<K>() for a signed
// K (so slot order is key order and the type's smallest key has slot 0). A
// key whose slot is not below slot_count is out of range and refused; it is
// never reduced modulo the count, so nothing is read past the array.
// A slot_occupancy counts the occupied slots per block, so walks (clear,
// for_each_occupied) skip empty blocks and occupied() is one read.
// The slot tables charged to one account (one per database) together stay
// within its limit, physical memory unless the database says otherwise: a
// table that would pass it is refused.
// Ownership: the table owns the pointer array and every cell; no pointer to
// a cell leaves the owning container (readers copy the item out).
// Invariants: every slot is null or points to a live cell; slot_count never
// changes once allocated; occupancy counts exactly the non-null slots.
// No lock: the owning container's lock guards it. Not copyable.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <utility>

#include "containers/slot_occupancy.h"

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

// The slot table memory charged to one database (or, for tables built
// outside any, to the process): the tables of one account together stay
// within its limit, by default the machine's physical memory. Thread-safe.
// Not copyable; it must outlive its tables.
class slot_memory_account {
public:
    // Limited to physical memory (no limit when the system does not tell it).
    slot_memory_account();
    explicit slot_memory_account(std::uint64_t limit_bytes) : limit_(limit_bytes) {}
    slot_memory_account(const slot_memory_account&) = delete;
    slot_memory_account& operator=(const slot_memory_account&) = delete;

    std::uint64_t limit() const { return limit_; }

    // Reserves bytes. false: the account would pass its limit; nothing
    // reserved.
    bool try_reserve(std::uint64_t bytes);
    // Gives back bytes that try_reserve reserved.
    void release(std::uint64_t bytes);

private:
    std::uint64_t limit_;
    std::atomic<std::uint64_t> reserved_{0};
};

// The account of tables built outside any database (tests, tools).
slot_memory_account& unowned_slot_memory();

template <typename K, typename T>
struct slot_table {
    static_assert(std::is_integral_v<K>, "the hash kinds are keyed by integers");

    std::uint64_t slot_count = 0;  // fixed once allocated
    // slot_count cell pointers, null = free; null when slot_count is 0.
    // Read-only outside this class: the occupancy follows every change.
    T** slots = nullptr;

    slot_table() = default;
    slot_table(const slot_table&) = delete;
    slot_table& operator=(const slot_table&) = delete;
    ~slot_table() { release(); }

    // Makes a table of count free slots, charged to `account` (null: the
    // unowned account) until it is released. The arrays are zeroed by the
    // system page by page as they are touched, so free slots cost no memory
    // until a cell is stored near them. false: the memory cannot be had
    // (the byte size overflows, the account's tables would pass its limit,
    // or the allocator refused); the table is unchanged.
    // requires: the table has no array yet; the account outlives the table.
    bool try_allocate(std::uint64_t count, slot_memory_account* account = nullptr) {
        if (count == 0) return true;
        // The byte size with its bookkeeping (less than a byte a slot) must fit.
        if (count > std::numeric_limits<std::size_t>::max() / (sizeof(T*) + 1)) return false;
        if (account == nullptr) account = &unowned_slot_memory();
        const std::uint64_t bytes = table_bytes(count);
        if (!account->try_reserve(bytes)) return false;
        void* array = std::calloc(static_cast<std::size_t>(count), sizeof(T*));
        if (array == nullptr || !occupancy.try_allocate(count)) {
            std::free(array);
            account->release(bytes);
            return false;
        }
        slots = static_cast<T**>(array);
        slot_count = count;
        account_ = account;
        return true;
    }

    // Frees every cell, then the arrays; the table has no slot afterwards.
    void release() {
        if (slots == nullptr) return;
        clear();
        std::free(slots);
        occupancy.release();
        account_->release(table_bytes(slot_count));
        account_ = nullptr;
        slots = nullptr;
        slot_count = 0;
    }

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
            occupancy.note_filled(slot);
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
        occupancy.note_freed(slot);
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
        if (slots[target] == nullptr) {
            occupancy.note_filled(target);
        } else {
            delete slots[target];
        }
        slots[target] = std::exchange(slots[source], nullptr);
        occupancy.note_freed(source);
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
    // usable. Touches only the occupied blocks, so the untouched pages of a
    // large array stay unbacked.
    void clear() {
        visit_occupied_slots([this](std::uint64_t i) {
            delete slots[i];
            slots[i] = nullptr;
        });
        occupancy.forget_all();
    }

    // Calls visit(slot, const T& item) for every occupied slot in ascending
    // slot order (ascending key order), skipping empty blocks.
    template <typename Visit>
    void for_each_occupied(Visit&& visit) const {
        visit_occupied_slots([this, &visit](std::uint64_t i) { visit(i, static_cast<const T&>(*slots[i])); });
    }

    // The number of occupied slots.
    std::uint64_t occupied() const { return occupancy.occupied(); }

private:
    // The memory of a table of count slots with its bookkeeping.
    static std::uint64_t table_bytes(std::uint64_t count) {
        return count * sizeof(T*) + slot_occupancy::bytes_for(count);
    }

    // Calls visit(slot) for each occupied slot, ascending; it may free the
    // slot's cell but must leave the occupancy alone.
    template <typename Visit>
    void visit_occupied_slots(Visit&& visit) const {
        constexpr std::uint64_t block_slots = slot_occupancy::block_slots;
        for (std::uint64_t block = occupancy.next_occupied_block(0); block < occupancy.block_count();
             block = occupancy.next_occupied_block(block + 1)) {
            const std::uint64_t end = std::min(slot_count, (block + 1) * block_slots);
            for (std::uint64_t i = block * block_slots; i < end; ++i) {
                if (slots[i] != nullptr) visit(i);
            }
        }
    }

    slot_occupancy occupancy;
    slot_memory_account* account_ = nullptr;  // charged with this table while it has slots
};

}  // namespace orin::db::nosql::nosql_db
