// A small number per thread, for locks that give each thread a slot of its
// own: threads are numbered 0, 1, 2, ... in the order in which they first
// ask. Numbers are not reused when threads end. Thread safe.
#pragma once

#include <cstdint>

namespace orin::platform {

// The calling thread's number; the same on every call from one thread.
std::uint32_t thread_ordinal();

// How many numbers thread_ordinal has handed out so far (every thread that
// holds one is below it). Sequentially consistent with the handing out.
std::uint32_t thread_ordinals_handed_out();

}  // namespace orin::platform
