/*
 * Replaces every global operator new and delete with forwards to malloc, aligned_alloc and free,
 * and runs each new through a shared atomic countdown that fail_allocations_from arms and
 * stop_failing_allocations disarms. While armed, each allocation lowers the countdown until it
 * reaches 1; from then on every allocation fails and sets the failed flag, which
 * stop_failing_allocations reports.
 */
#include "tests/support/failing_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace vyr_test {
namespace {

constexpr std::uint64_t never = 0;

// Allocations still to succeed before the failing starts, plus one; never
// while disarmed. Once it reaches 1 it stays there until disarmed.
std::atomic<std::uint64_t> countdown{never};
std::atomic<bool> failed{false};

// The compare-exchange gives each concurrent allocation its own step down, and a lost exchange
// reloads left and retries. Armed with 3, two allocations take it to 2 then 1 and succeed, and the
// third sees 1 and fails.
bool this_allocation_fails() {
    std::uint64_t left = countdown.load(std::memory_order_relaxed);
    while (left != never) {
        if (left == 1) {
            failed.store(true, std::memory_order_relaxed);
            return true;
        }
        if (countdown.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) return false;
    }
    return false;
}

void* allocate(std::size_t bytes) {
    if (this_allocation_fails()) return nullptr;
    // malloc(0) may answer null, which operator new would take for a failure, so zero bytes become
    // one.
    return std::malloc(bytes == 0 ? 1 : bytes);
}

void* allocate_aligned(std::size_t bytes, std::align_val_t alignment) {
    if (this_allocation_fails()) return nullptr;
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc takes a size that is a multiple of the alignment: 10 bytes at alignment 16
    // round to 16, and 0 becomes one alignment.
    const std::size_t rounded = (bytes + align - 1) / align * align;
    return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

}  // namespace

void fail_allocations_from(std::uint64_t nth) {
    // Clears the flag so stop_failing_allocations reports only failures since this call.
    failed.store(false, std::memory_order_relaxed);
    countdown.store(nth, std::memory_order_relaxed);
}

bool stop_failing_allocations() {
    countdown.store(never, std::memory_order_relaxed);
    return failed.load(std::memory_order_relaxed);
}

}  // namespace vyr_test

void* operator new(std::size_t bytes) {
    void* p = vyr_test::allocate(bytes);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t bytes) { return operator new(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return vyr_test::allocate(bytes); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return vyr_test::allocate(bytes); }
void* operator new(std::size_t bytes, std::align_val_t alignment) {
    void* p = vyr_test::allocate_aligned(bytes, alignment);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t bytes, std::align_val_t alignment) { return operator new(bytes, alignment); }
void* operator new(std::size_t bytes, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return vyr_test::allocate_aligned(bytes, alignment);
}
void* operator new[](std::size_t bytes, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return vyr_test::allocate_aligned(bytes, alignment);
}

// Every form uses free, which pairs with both malloc and aligned_alloc; the size and alignment
// arguments are not needed.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
