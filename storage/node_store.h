// node_store: the memory of one tree's nodes. It hands out slots of one
// size carved from chunks it owns, with no header per slot, so a 48-byte
// node costs 48 bytes. Chunks grow geometrically, from first_chunk_slots
// slots up to full_chunk_bytes (one huge page); full-size chunks are aligned
// to it and advised onto huge pages, so the descents of a large tree miss
// the TLB less. A released slot goes on a free list that allocate serves
// first; when the last live slot is released every chunk is given back.
//
// Ownership: the store owns its chunks, not the objects in its slots: the
// tree runs a node's destructor before its slot is released (destroy does
// both). Every chunk comes from the global operator new, so running out of
// memory is a std::bad_alloc that leaves the store as it was.
// Thread safety: none of its own. Its tree changes it only under the owner's
// exclusive lock, and const calls of the tree never touch it. Not copyable
// or movable: it lives inside its tree, which is neither.
// Under AddressSanitizer, free slots and the unused rest of every chunk are
// poisoned, so a use of an erased node is still reported.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>

#include "platform/memory.h"

#if defined(__SANITIZE_ADDRESS__)
#define VYR_NODE_STORE_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VYR_NODE_STORE_POISONS 1
#endif
#endif
#ifdef VYR_NODE_STORE_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace orin::adt {

class node_store {
public:
    static constexpr std::size_t full_chunk_bytes = orin::platform::huge_page_bytes;
    static constexpr std::uint64_t first_chunk_slots = 2;
    // Slot alignment that every chunk gives without asking (operator new's).
    static constexpr std::size_t max_slot_align = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

    // requires: slot_align is a power of two <= max_slot_align; slot_bytes is
    // a multiple of it, at least a pointer, and far below full_chunk_bytes.
    node_store(std::size_t slot_bytes, std::size_t slot_align) noexcept;
    ~node_store() { release_all(); }
    node_store(const node_store&) = delete;
    node_store& operator=(const node_store&) = delete;

    // An uninitialised slot of slot_bytes, aligned to slot_align: the most
    // recently released one, else the next unused one of the newest chunk,
    // else the first of a new chunk. Throws std::bad_alloc when a chunk is
    // needed and cannot be had; nothing changed then. The slot stays the
    // caller's until released.
    void* allocate() {
        if (free_ != nullptr) return pop_free();
        if (next_ == end_) add_chunk();
        void* slot = next_;
        next_ += slot_bytes_;
        unpoison(slot, slot_bytes_);
        ++live_;
        return slot;
    }

    // Takes back a slot whose object is already destroyed. The last live
    // slot gives back every chunk. requires: slot came from this store's
    // allocate and is live.
    void release(void* slot) noexcept;

    // Gives back every chunk, live slots included; the store is as new.
    // requires: the objects in live slots are destroyed or need no destructor.
    void release_all() noexcept;

    // Builds a Node from args in a new slot. Throws what allocate or the
    // constructor throws; a slot taken for a failed construction is
    // released again, so nothing changed.
    template <class Node, class... Args>
    Node* make(const Args&... args) {
        static_assert(alignof(Node) <= max_slot_align);
        assert(sizeof(Node) <= slot_bytes_);
        void* slot = allocate();
        try {
            return ::new (slot) Node(args...);
        } catch (...) {
            release(slot);
            throw;
        }
    }

    // Runs n's destructor and releases its slot. requires: n came from make.
    template <class Node>
    void destroy(Node* n) noexcept {
        n->~Node();
        release(n);
    }

    std::uint64_t live_slots() const { return live_; }
    // Chunks held and the slots they hold, live, free and unused.
    std::uint64_t chunk_count() const;
    std::uint64_t capacity_slots() const;

private:
    struct alignas(max_slot_align) chunk_header {
        chunk_header* next;  // the chunk made before this one
        std::size_t bytes;   // the whole chunk, header included
    };
    struct free_slot {
        free_slot* next;
    };

    void* pop_free() {
        free_slot* s = free_;
        unpoison(s, slot_bytes_);
        free_ = s->next;
        ++live_;
        return s;
    }
    void add_chunk();
    std::uint64_t slots_in(const chunk_header* c) const {
        return (c->bytes - sizeof(chunk_header)) / slot_bytes_;
    }

    static void poison(void* p, std::size_t bytes) {
#ifdef VYR_NODE_STORE_POISONS
        ASAN_POISON_MEMORY_REGION(p, bytes);
#else
        (void)p;
        (void)bytes;
#endif
    }
    static void unpoison(void* p, std::size_t bytes) {
#ifdef VYR_NODE_STORE_POISONS
        ASAN_UNPOISON_MEMORY_REGION(p, bytes);
#else
        (void)p;
        (void)bytes;
#endif
    }

    free_slot* free_ = nullptr;         // released slots, most recent first
    char* next_ = nullptr;              // next unused slot of the newest chunk
    char* end_ = nullptr;               // end of the newest chunk's whole slots
    chunk_header* chunks_ = nullptr;    // newest first
    std::uint64_t live_ = 0;            // slots handed out and not released
    std::uint64_t next_slots_ = first_chunk_slots;  // size of the next chunk below full size
    std::size_t slot_bytes_;
};

}  // namespace orin::adt
