/*
 * Keeps, for a slot table, a count of occupied slots per block and a bitmap with one bit per
 * block, both taken from calloc. try_allocate must come first. After it, note_filled and
 * note_freed keep each count and its bit in step as slots change, and forget_all zeroes only the
 * set words and their counts. next_occupied_block scans the bitmap a word at a time, so walks jump
 * over empty blocks. release frees both arrays and returns the object to its built state.
 */
#include "containers/slot_occupancy.h"

#include <bit>
#include <cstdlib>

namespace orin::db::nosql::nosql_db {

namespace {

constexpr std::uint64_t blocks_per_word = 64;

// Rounds up: 1000 slots give 1000 / 512 = 1, plus 1 for the remainder of 488, so 2 blocks; 0 slots
// give 0 blocks.
std::uint64_t blocks_for(std::uint64_t slot_count) {
    return slot_count / slot_occupancy::block_slots + (slot_count % slot_occupancy::block_slots != 0 ? 1 : 0);
}

std::uint64_t words_for(std::uint64_t blocks) {
    return blocks / blocks_per_word + (blocks % blocks_per_word != 0 ? 1 : 0);
}

}  // namespace

// For 1000 slots there are 2 blocks of u16 counts (4 bytes) plus 1 bitmap word (8 bytes), 12 bytes
// in all.
std::uint64_t slot_occupancy::bytes_for(std::uint64_t slot_count) {
    const std::uint64_t blocks = blocks_for(slot_count);
    return blocks * sizeof(std::uint16_t) + words_for(blocks) * sizeof(std::uint64_t);
}

bool slot_occupancy::try_allocate(std::uint64_t slot_count) {
    const std::uint64_t blocks = blocks_for(slot_count);
    // With no block, no array is made: the pointers stay null and block_count_ stays 0.
    if (blocks == 0) return true;
    // calloc: the system zeroes the pages as they are first touched.
    auto* counts = static_cast<std::uint16_t*>(std::calloc(blocks, sizeof(std::uint16_t)));
    auto* bits = static_cast<std::uint64_t*>(std::calloc(words_for(blocks), sizeof(std::uint64_t)));
    // Both arrays are kept or neither is, so a half-made allocation never reaches the members.
    if (counts == nullptr || bits == nullptr) {
        std::free(counts);
        std::free(bits);
        return false;
    }
    counts_ = counts;
    bits_ = bits;
    block_count_ = blocks;
    return true;
}

void slot_occupancy::release() {
    std::free(counts_);
    std::free(bits_);
    counts_ = nullptr;
    bits_ = nullptr;
    block_count_ = 0;
    occupied_ = 0;
}

void slot_occupancy::note_filled(std::uint64_t slot) {
    const std::uint64_t block = slot / block_slots;
    // The post-increment sets the block's bit only when its count goes from 0 to 1.
    if (counts_[block]++ == 0) bits_[block / blocks_per_word] |= std::uint64_t{1} << (block % blocks_per_word);
    ++occupied_;
}

void slot_occupancy::note_freed(std::uint64_t slot) {
    const std::uint64_t block = slot / block_slots;
    // The pre-decrement clears the bit only when the block's last occupied slot leaves.
    if (--counts_[block] == 0) bits_[block / blocks_per_word] &= ~(std::uint64_t{1} << (block % blocks_per_word));
    --occupied_;
}

void slot_occupancy::forget_all() {
    if (occupied_ == 0) return;
    // Only words with a set bit and their blocks' counts are written, so the
    // untouched pages of both arrays stay unbacked.
    for (std::uint64_t word = 0, words = words_for(block_count_); word < words; ++word) {
        std::uint64_t bits = bits_[word];
        if (bits == 0) continue;
        bits_[word] = 0;
        // bits &= bits - 1 drops the lowest set bit each round; with word 1 holding 0b1010, the
        // counts of blocks 65 and 67 are zeroed.
        for (; bits != 0; bits &= bits - 1) {
            counts_[word * blocks_per_word + static_cast<std::uint64_t>(std::countr_zero(bits))] = 0;
        }
    }
    occupied_ = 0;
}

std::uint64_t slot_occupancy::next_occupied_block(std::uint64_t block) const {
    // This also answers block_count_ for an object with no arrays, before bits_ is read.
    if (block >= block_count_) return block_count_;
    std::uint64_t word = block / blocks_per_word;
    // The bits of the first word below `block` are masked off.
    std::uint64_t bits = bits_[word] & (~std::uint64_t{0} << (block % blocks_per_word));
    const std::uint64_t words = words_for(block_count_);
    while (bits == 0) {
        if (++word == words) return block_count_;
        bits = bits_[word];
    }
    return word * blocks_per_word + static_cast<std::uint64_t>(std::countr_zero(bits));
}

}  // namespace orin::db::nosql::nosql_db
