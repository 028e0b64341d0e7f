/*
 * Wraps the standard clocks, local time conversion and Linux thread and process ids. Both
 * monotonic readings come from steady_clock, so only differences between them mean anything.
 */
#include "platform/clock.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace orin::platform {

std::int64_t monotonic_us() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t monotonic_ns() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

local_time now_local() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm fields{};
    // localtime_r writes into the caller's struct instead of shared static storage.
    localtime_r(&seconds, &fields);
    // Milliseconds are taken from the same `now` as the seconds, so the fields describe one
    // instant.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return local_time{fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                      fields.tm_hour,        fields.tm_min,     fields.tm_sec,
                      static_cast<int>(ms)};
}

void sleep_ms(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// gettid gives the kernel's id for the calling thread.
std::uint32_t current_thread_id() { return static_cast<std::uint32_t>(::syscall(SYS_gettid)); }

std::uint32_t current_process_id() { return static_cast<std::uint32_t>(::getpid()); }

}  // namespace orin::platform
