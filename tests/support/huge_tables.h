// Whether a test may build a table of many gigabytes that it hardly uses.
// Such a table costs only address space where calloc leaves pages to be
// zeroed as they are touched, but ThreadSanitizer's calloc writes every
// byte, which would make it resident.
#pragma once

namespace vyr_test {

#if defined(__SANITIZE_THREAD__)
inline constexpr bool huge_sparse_tables_are_cheap = false;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
inline constexpr bool huge_sparse_tables_are_cheap = false;
#else
inline constexpr bool huge_sparse_tables_are_cheap = true;
#endif
#else
inline constexpr bool huge_sparse_tables_are_cheap = true;
#endif

}  // namespace vyr_test
