// slot_occupancy: which blocks of a hash slot table hold anything, so that
// a walk of the table costs in proportion to its occupied slots rather than
// to its slot count. The slots are grouped in blocks of block_slots; each
// block has a count of its occupied slots, and a bitmap has one bit per
// block, set iff that count is not 0. A walk reads one bitmap word per 64
// blocks (1/32,768 of the slot count) and the slots of the occupied blocks
// only. Both arrays are zeroed by the system page by page as they are
// touched, so a huge, sparsely used table pays only near its stored keys.
// Invariants: occupied() is the sum of the counts; a block's bit is set iff
// its count is not 0. No lock: the owning container's lock guards it.
// Not copyable.
#pragma once

#include <cstdint>

namespace orin::db::nosql::nosql_db {

class slot_occupancy {
public:
    // Slots per block: one 4 KB page of cell pointers.
    static constexpr std::uint64_t block_slots = 512;

    slot_occupancy() = default;
    ~slot_occupancy() { release(); }
    slot_occupancy(const slot_occupancy&) = delete;
    slot_occupancy& operator=(const slot_occupancy&) = delete;

    // Bytes that the bookkeeping of slot_count slots takes at most.
    static std::uint64_t bytes_for(std::uint64_t slot_count);

    // Makes the bookkeeping of slot_count free slots. false: the memory
    // cannot be had; nothing is kept. requires: nothing allocated yet.
    bool try_allocate(std::uint64_t slot_count);
    // Frees both arrays; afterwards as built.
    void release();

    // Counts a slot that became occupied / free. requires: it was free /
    // occupied, and slot is below the slot count.
    void note_filled(std::uint64_t slot);
    void note_freed(std::uint64_t slot);

    // Forgets every occupied slot (after the table freed their cells);
    // costs in proportion to the bitmap and the occupied blocks.
    void forget_all();

    std::uint64_t occupied() const { return occupied_; }
    std::uint64_t block_count() const { return block_count_; }

    // The first block at or after `block` that holds an occupied slot, or
    // block_count() when there is none.
    std::uint64_t next_occupied_block(std::uint64_t block) const;

private:
    std::uint64_t block_count_ = 0;
    std::uint64_t occupied_ = 0;
    std::uint16_t* counts_ = nullptr;  // block_count_ counts
    std::uint64_t* bits_ = nullptr;    // one bit per block, 64 blocks per word
};

}  // namespace orin::db::nosql::nosql_db
