#include "containers/slot_table.h"

#include "platform/memory.h"

namespace orin::db::nosql::nosql_db {

bool slot_array_fits(std::uint64_t count) {
    constexpr std::uint64_t pointer_bytes = sizeof(void*);
    if (count > std::numeric_limits<std::size_t>::max() / pointer_bytes) return false;
    const std::uint64_t physical = orin::platform::physical_memory_bytes();
    if (physical == 0) return true;  // unknown: let the allocator decide
    return count <= physical / pointer_bytes;
}

}  // namespace orin::db::nosql::nosql_db
