#include "platform/memory.h"

#include <sys/mman.h>
#include <unistd.h>

namespace orin::platform {

std::uint64_t physical_memory_bytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long page_bytes = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || page_bytes <= 0) return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_bytes);
}

// madvise's answer is ignored: the advice is a hint, and a kernel without
// transparent huge pages refuses it with the block unchanged.
void advise_huge_pages(void* start, std::size_t bytes) noexcept {
    (void)madvise(start, bytes, MADV_HUGEPAGE);
}

void advise_ordinary_pages(void* start, std::size_t bytes) noexcept {
    (void)madvise(start, bytes, MADV_NOHUGEPAGE);
}

}  // namespace orin::platform
