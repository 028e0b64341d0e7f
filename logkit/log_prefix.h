// The bracketed prefix of a level line and the texts of its fields:
//   "[" fields joined by "|" ["|"] coloured-level "] "
// with the optional fields in fixed order: date-time, elapsed, thread id,
// counter. Pure functions over the values the caller read; thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace orin::logkit {

inline constexpr int level_count = 5;

// The coloured level names, 16 bytes each: colour escape, four-letter name,
// reset escape. Index: 0 info, 1 note, 2 warn, 3 eror, 4 fatl.
std::string_view level_text(int level);

// Which optional fields the prefix carries.
struct prefix_fields {
    bool time = true;
    bool cpu = false;
    bool thread = false;
    bool count = false;
};

// The values the fields show, read once per line by the caller.
struct prefix_values {
    platform::local_time now{};
    std::int64_t us_since_start = 0;
    std::int64_t us_since_last_line = 0;
    std::uint32_t thread_id = 0;
    std::uint64_t counter = 0;
};

// "2024-03-01 09:05:03.042": year in at least four digits, the other parts
// zero-padded to two digits, milliseconds to three.
std::string format_log_date_time(const platform::local_time& now);

// "<since start, grouped, '0'-padded to 15> us =+<since last, grouped,
// blank-padded to 12> us"; groups of three digits separated by ",".
std::string format_elapsed(std::int64_t us_since_start, std::int64_t us_since_last_line);

// "0x" and the id in lowercase hexadecimal, zero-padded to 8 digits.
std::string format_thread_id(std::uint32_t thread_id);

// Digits of `value` with "," between groups of three counted from the right.
std::string grouped_decimal(std::int64_t value);

// The whole prefix, ending in "] ".
// requires: 0 <= level < level_count.
std::string build_prefix(const prefix_fields& fields, const prefix_values& values, int level);

}  // namespace orin::logkit
