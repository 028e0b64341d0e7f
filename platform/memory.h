// Size of the machine's physical memory, so that callers can refuse a
// request that could never be backed before they ask the allocator for it.
// Thread-safe.
#pragma once

#include <cstdint>

namespace orin::platform {

// Bytes of physical memory, or 0 when the system does not say.
std::uint64_t physical_memory_bytes();

}  // namespace orin::platform
