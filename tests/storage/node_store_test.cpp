// The node store on its own: which slot each allocation answers (released
// slots first, most recent first), how chunks grow and stop growing at one
// aligned huge page, giving chunks back when the store empties, a chunk
// allocation that fails leaving the store as it was, and (under
// AddressSanitizer) free slots being poisoned.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <new>
#include <set>
#include <vector>

#include "storage/node_store.h"
#include "tests/support/failing_allocator.h"

namespace {

using orin::adt::node_store;

constexpr std::size_t node_bytes = 48;  // an (i64, i64) tree node
constexpr std::size_t node_align = 8;

std::uintptr_t address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// One step of a script: allocate the slot called `name`, or release it.
// An allocation with `same_as` set must answer that (released) slot's
// address; without it, an address that no live slot holds.
struct step {
    char name;
    bool allocate;
    char same_as = 0;
};

struct order_case {
    const char* what;
    std::vector<step> steps;
};

TEST(NodeStore, AllocateAnswersReleasedSlotsFirstMostRecentFirst) {
    const order_case cases[] = {
        {"a released slot is reused", {{'a', true}, {'b', true}, {'c', true}, {'b', false}, {'d', true, 'b'}}},
        {"most recent release first",
         {{'a', true}, {'b', true}, {'c', true}, {'a', false}, {'c', false},
          {'d', true, 'c'}, {'e', true, 'a'}, {'f', true}}},
        {"free slots before a new chunk",
         {{'a', true}, {'b', true}, {'c', true}, {'d', true}, {'e', true}, {'f', true},
          {'b', false}, {'e', false}, {'g', true, 'e'}, {'h', true, 'b'}, {'i', true}}},
        {"release and reuse in turn",
         {{'a', true}, {'b', true}, {'b', false}, {'c', true, 'b'}, {'c', false}, {'d', true, 'b'}}},
    };
    for (const order_case& c : cases) {
        SCOPED_TRACE(c.what);
        node_store store(node_bytes, node_align);
        std::map<char, void*> slots;
        std::map<char, void*> live;
        for (const step& s : c.steps) {
            SCOPED_TRACE(s.name);
            if (!s.allocate) {
                store.release(live.at(s.name));
                live.erase(s.name);
                continue;
            }
            void* p = store.allocate();
            if (s.same_as != 0) {
                EXPECT_EQ(p, slots.at(s.same_as));
            }
            for (const auto& [name, other] : live) EXPECT_NE(p, other) << "live slot " << name;
            EXPECT_EQ(address(p) % node_align, 0u);
            slots[s.name] = p;
            live[s.name] = p;
            EXPECT_EQ(store.live_slots(), live.size());
        }
    }
}

struct growth_case {
    std::size_t slot_bytes;
    std::size_t slot_align;
    std::uint64_t allocations;
    std::uint64_t chunks;
    std::uint64_t capacity;
};

// Chunks start at two slots and double; slots never overlap and keep the
// alignment asked for.
TEST(NodeStore, ChunksGrowGeometricallyFromTwoSlots) {
    const growth_case cases[] = {
        {48, 8, 1, 1, 2},    {48, 8, 2, 1, 2},    {48, 8, 3, 2, 6},
        {48, 8, 7, 3, 14},   {48, 8, 15, 4, 30},  {48, 8, 1000, 9, 1022},
        {24, 8, 5, 2, 6},    {32, 16, 31, 5, 62}, {56, 8, 100, 6, 126},
    };
    for (const growth_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slot_bytes << " bytes, " << c.allocations << " slots");
        node_store store(c.slot_bytes, c.slot_align);
        std::set<std::uintptr_t> seen;
        for (std::uint64_t i = 0; i < c.allocations; ++i) {
            const std::uintptr_t p = address(store.allocate());
            EXPECT_EQ(p % c.slot_align, 0u);
            const auto next = seen.lower_bound(p);
            if (next != seen.end()) {
                EXPECT_GE(*next, p + c.slot_bytes);
            }
            if (next != seen.begin()) {
                EXPECT_LE(*std::prev(next) + c.slot_bytes, p);
            }
            seen.insert(p);
        }
        EXPECT_EQ(store.chunk_count(), c.chunks);
        EXPECT_EQ(store.capacity_slots(), c.capacity);
        EXPECT_EQ(store.live_slots(), c.allocations);
    }
}

// Past the growth phase every chunk holds the same number of slots, and all
// of a chunk's slots lie in one block aligned to a huge page.
TEST(NodeStore, FullSizeChunksAreHugePageAligned) {
    node_store store(node_bytes, node_align);
    std::vector<std::uint64_t> chunk_slots;       // slots of each chunk, oldest first
    std::vector<std::vector<std::uintptr_t>> by_chunk;
    std::uint64_t capacity = 0;
    while (chunk_slots.size() < 18) {
        const std::uintptr_t p = address(store.allocate());
        if (store.capacity_slots() != capacity) {
            chunk_slots.push_back(store.capacity_slots() - capacity);
            capacity = store.capacity_slots();
            by_chunk.emplace_back();
        }
        by_chunk.back().push_back(p);
    }
    const std::uint64_t full_slots = chunk_slots.back();
    EXPECT_LT(full_slots * node_bytes, node_store::full_chunk_bytes);
    EXPECT_GT((full_slots + 1) * node_bytes, node_store::full_chunk_bytes - 64);
    EXPECT_EQ(chunk_slots[chunk_slots.size() - 2], full_slots);
    for (std::size_t i = 0; i + 1 < chunk_slots.size(); ++i) EXPECT_LE(chunk_slots[i], full_slots);
    for (std::size_t i = 0; i < by_chunk.size(); ++i) {
        if (chunk_slots[i] != full_slots) continue;
        SCOPED_TRACE(testing::Message() << "chunk " << i);
        const std::uintptr_t block = by_chunk[i].front() / node_store::full_chunk_bytes;
        for (std::uintptr_t p : by_chunk[i]) ASSERT_EQ(p / node_store::full_chunk_bytes, block);
    }
}

// Releasing the last live slot, in any order, gives every chunk back; the
// next allocation starts small again.
TEST(NodeStore, AnEmptiedStoreGivesItsChunksBack) {
    const std::vector<std::vector<int>> release_orders = {
        {0}, {0, 1, 2}, {2, 1, 0}, {1, 3, 0, 2, 4, 6, 5},
    };
    for (const auto& order : release_orders) {
        SCOPED_TRACE(testing::Message() << order.size() << " slots");
        node_store store(node_bytes, node_align);
        std::vector<void*> slots;
        for (std::size_t i = 0; i < order.size(); ++i) slots.push_back(store.allocate());
        for (std::size_t i = 0; i < order.size(); ++i) {
            EXPECT_GT(store.chunk_count(), 0u);
            store.release(slots[static_cast<std::size_t>(order[i])]);
        }
        EXPECT_EQ(store.chunk_count(), 0u);
        EXPECT_EQ(store.live_slots(), 0u);
        store.allocate();
        EXPECT_EQ(store.chunk_count(), 1u);
        EXPECT_EQ(store.capacity_slots(), node_store::first_chunk_slots);
    }
}

TEST(NodeStore, ReleaseAllGivesBackChunksWithLiveSlots) {
    node_store store(node_bytes, node_align);
    for (int i = 0; i < 100; ++i) store.allocate();
    store.release_all();
    EXPECT_EQ(store.chunk_count(), 0u);
    EXPECT_EQ(store.capacity_slots(), 0u);
    EXPECT_EQ(store.live_slots(), 0u);
    store.allocate();
    EXPECT_EQ(store.capacity_slots(), node_store::first_chunk_slots);
}

// A chunk that cannot be had is a std::bad_alloc with nothing changed, for
// a growing chunk and for a full-size one; a free or unused slot needs no
// allocation at all.
TEST(NodeStore, AFailedChunkAllocationChangesNothing) {
    node_store store(node_bytes, node_align);
    std::vector<void*> live;
    // With 48-byte slots the 16th chunk is the first of full size.
    while (store.chunk_count() < 17) {
        while (store.live_slots() < store.capacity_slots()) live.push_back(store.allocate());
        SCOPED_TRACE(testing::Message() << store.capacity_slots() << " slots held");
        const std::uint64_t chunks = store.chunk_count();
        const std::uint64_t capacity = store.capacity_slots();
        bool refused = false;
        vyr_test::fail_allocations_from(1);
        try {
            store.allocate();
        } catch (const std::bad_alloc&) {
            refused = true;
        }
        EXPECT_TRUE(vyr_test::stop_failing_allocations());
        EXPECT_TRUE(refused);
        EXPECT_EQ(store.chunk_count(), chunks);
        EXPECT_EQ(store.capacity_slots(), capacity);
        EXPECT_EQ(store.live_slots(), live.size());
        live.push_back(store.allocate());
    }
    store.release(live.back());
    live.pop_back();
    vyr_test::fail_allocations_from(1);
    live.push_back(store.allocate());  // the released slot
    live.push_back(store.allocate());  // an unused one of the newest chunk
    EXPECT_FALSE(vyr_test::stop_failing_allocations());
}

// What the store builds and destroys: make runs the constructor, destroy
// the destructor; a constructor that throws gives its slot back.
struct counted {
    static inline int alive = 0;
    explicit counted(bool fail) {
        if (fail) throw std::bad_alloc();
        ++alive;
    }
    ~counted() { --alive; }
    counted(const counted&) = delete;
    counted& operator=(const counted&) = delete;
    std::uint64_t padding[5] = {};
};

TEST(NodeStore, MakeAndDestroyRunConstructorsAndDestructors) {
    node_store store(sizeof(counted), alignof(counted));
    counted* a = store.make<counted>(false);
    counted* b = store.make<counted>(false);
    EXPECT_EQ(counted::alive, 2);
    EXPECT_THROW(store.make<counted>(true), std::bad_alloc);
    EXPECT_EQ(store.live_slots(), 2u);
    store.destroy(a);
    EXPECT_EQ(counted::alive, 1);
    EXPECT_EQ(store.live_slots(), 1u);
    store.destroy(b);
    EXPECT_EQ(counted::alive, 0);
    EXPECT_EQ(store.chunk_count(), 0u);
}

#ifdef VYR_NODE_STORE_POISONS
TEST(NodeStore, FreeSlotsArePoisoned) {
    node_store store(node_bytes, node_align);
    void* a = store.allocate();
    void* b = store.allocate();
    void* c = store.allocate();  // a second chunk with one unused slot
    EXPECT_EQ(__asan_region_is_poisoned(a, node_bytes), nullptr);
    store.release(b);
    EXPECT_TRUE(__asan_address_is_poisoned(b));
    EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(b) + node_bytes - 1));
    EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(c) + node_bytes));
    EXPECT_EQ(store.allocate(), b);
    EXPECT_EQ(__asan_region_is_poisoned(b, node_bytes), nullptr);
    store.release(a);
    store.release(b);
    store.release(c);
}

TEST(NodeStoreDeathTest, ReadingAReleasedSlotIsReported) {
    EXPECT_DEATH(
        {
            node_store store(node_bytes, node_align);
            auto* kept = static_cast<volatile std::int64_t*>(store.allocate());
            auto* gone = static_cast<volatile std::int64_t*>(store.allocate());
            *kept = 1;
            *gone = 2;
            store.release(const_cast<std::int64_t*>(gone));
            *kept = *gone;
        },
        "use-after-poison");
}
#endif

}  // namespace
