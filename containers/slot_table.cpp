#include "containers/slot_table.h"

#include "platform/memory.h"

namespace orin::db::nosql::nosql_db {

// A huge table costs little resident memory while it is sparse, but its
// pages once touched and its walks are real, so tables are held to what the
// machine has.
slot_memory_account::slot_memory_account() {
    const std::uint64_t physical = orin::platform::physical_memory_bytes();
    limit_ = physical != 0 ? physical : ~std::uint64_t{0};
}

bool slot_memory_account::try_reserve(std::uint64_t bytes) {
    std::uint64_t reserved = reserved_.load(std::memory_order_relaxed);
    for (;;) {
        if (bytes > limit_ || reserved > limit_ - bytes) return false;
        if (reserved_.compare_exchange_weak(reserved, reserved + bytes, std::memory_order_relaxed)) return true;
    }
}

void slot_memory_account::release(std::uint64_t bytes) { reserved_.fetch_sub(bytes, std::memory_order_relaxed); }

slot_memory_account& unowned_slot_memory() {
    static slot_memory_account account;
    return account;
}

}  // namespace orin::db::nosql::nosql_db
