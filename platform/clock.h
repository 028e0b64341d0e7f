// Time and identity services: a monotonic microsecond clock for timing lines,
// the local wall-clock time, sleeping, and thread/process ids.
// All functions are thread-safe.
#pragma once

#include <cstdint>

namespace orin::platform {

// Microseconds on a monotonic clock; only differences are meaningful.
std::int64_t monotonic_us();

// Nanoseconds on the same monotonic clock as monotonic_us.
std::int64_t monotonic_ns();

// Local wall-clock time broken into fields (month 1..12, day 1..31).
struct local_time {
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
    int millisecond;
};
local_time now_local();

void sleep_ms(std::uint32_t milliseconds);

std::uint32_t current_thread_id();
std::uint32_t current_process_id();

}  // namespace orin::platform
