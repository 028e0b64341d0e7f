// Counts the process's operator new calls, for benchmarks that report
// allocations per operation. Linking counting_new.cpp replaces the global
// operator new and delete of the whole process, the engine's shared library
// included (it reaches the program's definitions through the dynamic
// linker). Thread safe.
#pragma once

#include <cstdint>

namespace vyr_bench {

// operator new calls (single and array) since the program started.
std::uint64_t operator_new_calls();

}  // namespace vyr_bench
