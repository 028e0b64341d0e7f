// Facts about and advice on the machine's memory: the size of physical
// memory, so that callers can refuse a request that could never be backed
// before they ask the allocator for it, and huge-page advice for large
// blocks that the caller already owns. Thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orin::platform {

// Bytes of physical memory, or 0 when the system does not say.
std::uint64_t physical_memory_bytes();

// Bytes of one huge page: the size and alignment a block needs for
// advise_huge_pages to back it with huge pages.
inline constexpr std::size_t huge_page_bytes = std::size_t{2} << 20;

// Asks the system to back [start, start + bytes) with huge pages as it
// faults the pages in. Advice only: a system that refuses or lacks huge
// pages leaves the block as it was, and its contents never change.
// requires: the caller owns the block; start and bytes are multiples of
// huge_page_bytes.
void advise_huge_pages(void* start, std::size_t bytes) noexcept;

// Withdraws advise_huge_pages from the block before the caller gives it
// back, so that whoever reuses the addresses gets ordinary pages.
// requires: as advise_huge_pages.
void advise_ordinary_pages(void* start, std::size_t bytes) noexcept;

}  // namespace orin::platform
