// Test support: makes the process run out of memory at a chosen allocation,
// so that a test can show that a command failing at any allocation is refused
// and leaves everything as it was. A program that links vyr_failing_allocator
// gets this library's global operator new and delete (every form, over malloc
// and free); while no failure is armed they only forward.
//
// Thread safety: the counter is atomic, but every allocation of every thread
// counts, so arm it only while one thread runs the code under test.
#pragma once

#include <cstdint>

namespace vyr_test {

// From now on the nth allocation through operator new (1: the next one) and
// every later one fail: the throwing forms throw std::bad_alloc, the nothrow
// forms answer null. requires: nth >= 1.
void fail_allocations_from(std::uint64_t nth);

// Lets allocations succeed again. Answers true iff an allocation failed since
// fail_allocations_from was called.
bool stop_failing_allocations();

}  // namespace vyr_test
