// hash_base<K, V, Cells>: the two hash kinds as one body over the direct-
// index slot table of containers/slot_table.h, for an integer key type K:
// key k lives in its own cell at slot k (+ 2^(bits-1) for a signed K). The
// slot count is fixed at creation; keys whose slot is beyond it are
// refused. size() and get_count answer the slot count, not the number of
// keys.
//   Cells = values: the hashmap (hm_adt.h), a cell holds the key's value V.
//   Cells = keys:   the hashtable (ht_adt.h), a cell holds the key itself;
//                   V is u08 and takes no part.
// Each kind adds its insert, its re-key and (the hashmap) its value words.
// Invariants whenever no operation holds the lock exclusively: the slot
// table's; a hashtable's cell holds the key of its slot (check_invariants
// verifies them).
// Locking: each operation takes the container's lock once for its whole
// work, shared to read, exclusive to change; free_contents takes none (its
// caller holds the database lock exclusively). Everything handed out is a
// copy.
// Bodies: hash_base_impl.h. The kinds' explicit instantiations in the
// generated factory units instantiate them: neither kind overrides a body
// of this base, so each kind's table of operations names every one.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "containers/adt.h"
#include "containers/container_kind.h"
#include "containers/slot_table.h"

namespace orin::db::nosql::nosql_db {

// What an occupied slot's cell holds.
enum class hash_cells { values, keys };

template <typename K, typename V, hash_cells Cells>
struct hash_base : adt<K, V> {
    static_assert(is_integer_key<K>, "the hash kinds are keyed by integers; another key is the refused container");
    static constexpr bool holds_values = Cells == hash_cells::values;
    using cell_type = std::conditional_t<holds_values, V, K>;

    slot_table<K, cell_type> table;  // guarded by this->lock

    // Frees every cell and the slot array, then the name.
    void free_contents() override;
    // The slot count.
    std::uint64_t size() override;
    // Appends the header, the u64 slot count, the u64 number n of stored
    // keys and n records in ascending key order:
    //   hashmap:   the key (K's width), then the value (element_codec.h);
    //   hashtable: the key's bits as a u64, then the key in K's width.
    // Always true.
    bool save(std::string& out) override;
    // Reads n and n records into this empty table (the slot count came
    // before the body and built it). A key out of range is skipped; a
    // repeated key keeps the later value (a hashtable stores it once); a
    // hashtable's u64 field is read and not used. false: short data, an n
    // larger than the bytes left can hold, or an over-long string; the
    // records read before stay (the caller destroys the container).
    bool load(orin::byte_reader& in) override;

    // Appends every stored key in ascending order; always true.
    bool get_all(xvector<K>& out) override;
    // Writes size(); always true.
    bool get_count(std::uint64_t& out) override;
    // Appends key once; false when it is out of range or absent.
    bool get_eq(const K& key, xvector<K>& out) override;

    // Empties the table in place (the slot count stays); always true.
    bool del_all() override;
    // Frees key's cell; false when out of range or absent.
    bool del_eq(const K& key) override;

    // Empty string when every invariant holds, else the first fault found.
    // Reads every slot, so it is meant for tests. Takes the shared lock.
    std::string check_invariants() {
        orin::platform::shared_lock_guard guard(this->lock);
        std::uint64_t cells = 0;
        for (std::uint64_t i = 0; i < table.slot_count; ++i) cells += table.slots[i] != nullptr ? 1 : 0;
        if (cells != table.occupied()) return "the occupied count differs from the cells";
        std::uint64_t visited = 0;
        bool own_keys = true;
        table.for_each_occupied([&](std::uint64_t slot, const cell_type& cell) {
            ++visited;
            if constexpr (!holds_values) own_keys = own_keys && cell == key_of_slot<K>(slot);
        });
        if (visited != cells) return "a walk of the occupied slots misses cells";
        if (!own_keys) return "a cell does not hold the key of its slot";
        return {};
    }

protected:
    explicit hash_base(container_kind kind) : adt<K, V>(kind) {}
    ~hash_base() override = default;
};

}  // namespace orin::db::nosql::nosql_db
