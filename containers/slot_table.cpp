#include "containers/slot_table.h"

#include <unistd.h>

namespace orin::db::nosql::nosql_db {

bool slot_array_fits(std::uint64_t count) {
    constexpr std::uint64_t pointer_bytes = sizeof(void*);
    if (count > std::numeric_limits<std::size_t>::max() / pointer_bytes) return false;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long page_bytes = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || page_bytes <= 0) return true;  // unknown: let the allocator decide
    const std::uint64_t physical = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_bytes);
    return count <= physical / pointer_bytes;
}

}  // namespace orin::db::nosql::nosql_db
