// Whether a test may build a table of many gigabytes that it hardly uses.
// Such a table costs only address space where calloc leaves pages to be
// zeroed as they are touched, but ThreadSanitizer's calloc writes every
// byte, which would make it resident.
#pragma once

#include "tests/support/sanitizer_build.h"

namespace vyr_test {

inline constexpr bool huge_sparse_tables_are_cheap = !thread_sanitizer_build;

}  // namespace vyr_test
