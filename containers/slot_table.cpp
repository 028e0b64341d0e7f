#include "containers/slot_table.h"

#include <atomic>

#include "platform/memory.h"

namespace orin::db::nosql::nosql_db {

namespace {

// Bytes of every slot table of the process. A huge table costs little
// resident memory while it is sparse, but its walks and its pages once
// touched are real, so the tables together are held to what the machine has.
std::atomic<std::uint64_t> reserved_slot_bytes{0};

}  // namespace

bool try_reserve_slot_memory(std::uint64_t bytes) {
    const std::uint64_t physical = orin::platform::physical_memory_bytes();
    std::uint64_t reserved = reserved_slot_bytes.load(std::memory_order_relaxed);
    for (;;) {
        const std::uint64_t limit = physical != 0 ? physical : ~std::uint64_t{0};
        if (bytes > limit || reserved > limit - bytes) return false;
        if (reserved_slot_bytes.compare_exchange_weak(reserved, reserved + bytes, std::memory_order_relaxed)) {
            return true;
        }
    }
}

void release_slot_memory(std::uint64_t bytes) { reserved_slot_bytes.fetch_sub(bytes, std::memory_order_relaxed); }

}  // namespace orin::db::nosql::nosql_db
