// Which sanitizer this build runs under, for the tests whose method one
// defeats. gcc before 14 names a sanitizer only by __SANITIZE_ADDRESS__ or
// __SANITIZE_THREAD__; clang names it only through __has_feature.
#pragma once

namespace vyr_test {

#if defined(__has_feature)
inline constexpr bool address_sanitizer_build = __has_feature(address_sanitizer);
inline constexpr bool thread_sanitizer_build = __has_feature(thread_sanitizer);
#else
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool address_sanitizer_build = true;
#else
inline constexpr bool address_sanitizer_build = false;
#endif
#if defined(__SANITIZE_THREAD__)
inline constexpr bool thread_sanitizer_build = true;
#else
inline constexpr bool thread_sanitizer_build = false;
#endif
#endif

}  // namespace vyr_test
