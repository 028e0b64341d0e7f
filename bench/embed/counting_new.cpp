#include "bench/embed/counting_new.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Kept in a file of its own: inlined next to its callers, the compiler
// would take the malloc/free pairs below for mismatched new/delete.
namespace {
std::atomic<std::uint64_t> new_calls{0};
}  // namespace

std::uint64_t vyr_bench::operator_new_calls() { return new_calls.load(std::memory_order_relaxed); }

// Default visibility: the program exports them, so the shared libraries
// bind to these rather than to the C++ runtime's.
__attribute__((visibility("default"))) void* operator new(std::size_t size) {
    new_calls.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
__attribute__((visibility("default"))) void* operator new[](std::size_t size) { return operator new(size); }
__attribute__((visibility("default"))) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((visibility("default"))) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((visibility("default"))) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
__attribute__((visibility("default"))) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
