/*
 * Grows, recycles and frees node_store's chunks: each new chunk is pushed on the newest-first
 * chunk list, and a released slot's own bytes become its free-list link. The release that empties
 * the store gives every chunk back through release_all.
 */
#include "storage/node_store.h"

namespace orin::adt {

namespace {

// Full chunks are aligned to their own size, so each starts on a huge-page boundary.
constexpr std::align_val_t full_chunk_align{node_store::full_chunk_bytes};

}  // namespace

node_store::node_store(std::size_t slot_bytes, std::size_t slot_align) noexcept : slot_bytes_(slot_bytes) {
    assert(slot_align != 0 && (slot_align & (slot_align - 1)) == 0 && slot_align <= max_slot_align);
    assert(slot_bytes % slot_align == 0 && slot_bytes >= sizeof(free_slot));
    assert(slot_bytes <= full_chunk_bytes / 64);
    (void)slot_align;
}

void node_store::release(void* slot) noexcept {
    assert(live_ > 0);
    // The last live slot frees everything, so the free list never points into a freed chunk.
    if (--live_ == 0) {
        release_all();
        return;
    }
    // The link is written into the freed slot itself, which is why a slot must hold at least a
    // free_slot; it is poisoned only after that write.
    free_ = ::new (slot) free_slot{free_};
    poison(slot, slot_bytes_);
}

// Chunks double in slots until the next one would reach full size; from
// then on every chunk is exactly one huge page, aligned, so the system can
// back it with one.
void node_store::add_chunk() {
    // Example with 48-byte slots: the chunks hold 2, 4, 8 … slots plus the header, until the next
    // one would reach full size.
    std::size_t bytes = sizeof(chunk_header) + next_slots_ * slot_bytes_;
    const bool full_size = bytes >= full_chunk_bytes;
    void* memory = nullptr;
    if (full_size) {
        bytes = full_chunk_bytes;
        memory = ::operator new(bytes, full_chunk_align);
        orin::platform::advise_huge_pages(memory, bytes);
    } else {
        memory = ::operator new(bytes);
        next_slots_ *= 2;
    }
    // The header sits at the chunk's start; its alignment keeps the first slot after it aligned.
    chunks_ = ::new (memory) chunk_header{chunks_, bytes};
    next_ = reinterpret_cast<char*>(chunks_ + 1);
    end_ = next_ + slots_in(chunks_) * slot_bytes_;
    poison(next_, bytes - sizeof(chunk_header));
}

void node_store::release_all() noexcept {
    while (chunks_ != nullptr) {
        chunk_header* c = chunks_;
        chunks_ = c->next;
        const std::size_t bytes = c->bytes;
        unpoison(c, bytes);
        // Only full chunks have exactly this size and were allocated aligned, so they must be
        // freed with the same alignment.
        if (bytes == full_chunk_bytes) {
            orin::platform::advise_ordinary_pages(c, bytes);
            ::operator delete(c, full_chunk_align);
        } else {
            ::operator delete(c);
        }
    }
    free_ = nullptr;
    next_ = nullptr;
    end_ = nullptr;
    live_ = 0;
    // A reused store starts again from small chunks.
    next_slots_ = first_chunk_slots;
}

std::uint64_t node_store::chunk_count() const {
    std::uint64_t n = 0;
    for (const chunk_header* c = chunks_; c != nullptr; c = c->next) ++n;
    return n;
}

std::uint64_t node_store::capacity_slots() const {
    std::uint64_t n = 0;
    for (const chunk_header* c = chunks_; c != nullptr; c = c->next) n += slots_in(c);
    return n;
}

}  // namespace orin::adt
