// Plain value types of the element types "date", "time" and "datetime".
// Their layouts are packed and fixed (4, 7 and 11 bytes) because they are
// kept as raw bytes in nodes and result cells. Files and frames still write
// them field by field through core/le_codec.h, never as a struct dump.
// Order: field by field in declaration order, each field as an unsigned
// number; a date_time by its date first (field_less / field_equal below).
// Values are meant to be copied.
#pragma once

#include <cstdint>

namespace orin {

// Packed (alignment 1) so that it can sit inside a packed date_time.
struct __attribute__((packed)) date {
    std::uint16_t year = 2020;
    std::uint8_t month = 10;
    std::uint8_t day = 16;

    // The default date is 2020-10-16.
    constexpr date() = default;
    constexpr date(std::uint16_t y, std::uint8_t m, std::uint8_t d) : year(y), month(m), day(d) {}

    // Reads the form DDDD-DD-DD from the first 10 bytes of text; bytes after
    // them are not looked at. No byte at or past `length` is read.
    // false: too short or not that form (out unchanged), or a month outside
    // 1..12 or a day outside that month (out then holds the read fields and
    // must not be used). A negative length reads nothing and answers false.
    static bool parse(date& out, const char* text, std::int64_t length);
};

// `fraction` is unaligned (packed): read and write it by value only (the
// same holds for every field of date and date_time).
struct __attribute__((packed)) time {
    std::uint8_t hour = 17;
    std::uint8_t minute = 34;
    std::uint8_t second = 36;
    std::uint32_t fraction = 0;  // nanoseconds of the second, below 1,000,000,000

    // The default time is 17:34:36.0.
    constexpr time() = default;
    constexpr time(std::uint8_t h, std::uint8_t m, std::uint8_t s, std::uint32_t f)
        : hour(h), minute(m), second(s), fraction(f) {}

    // Reads DD:DD:DD and, when the ninth byte is '.', the fraction digits
    // after it: up to 9 digits scale to nanoseconds; further digits are
    // consumed and ignored. No byte at or past `length` is read.
    // false: too short or not that form (out unchanged), or hour > 23,
    // minute > 59 or second > 59 (out then holds the read fields and must
    // not be used). A negative length reads nothing and answers false.
    static bool parse(time& out, const char* text, std::int64_t length);
};

// A date followed at once by a time. Unlike its parts, its default is all
// zero. Its text form (a date, one separator byte of any value, a time) is
// read by the callers with date::parse and time::parse.
struct __attribute__((packed)) date_time {
    date date_part{0, 0, 0};
    time time_part{0, 0, 0, 0};

    constexpr date_time() = default;
    constexpr date_time(date d, time t) : date_part(d), time_part(t) {}
};

static_assert(sizeof(date) == 4);
static_assert(sizeof(time) == 7);
static_assert(sizeof(date_time) == 11);

// True iff the year is a leap year by the Gregorian rule (also for year 0).
bool is_leap_year(std::uint16_t year);
// Days of the month (1..12) in that year; 0 for a month outside 1..12.
std::uint8_t days_in_month(std::uint16_t year, std::uint8_t month);

// Key order and equality: field by field as unsigned numbers.
bool field_less(const date& a, const date& b);
bool field_less(const time& a, const time& b);
bool field_less(const date_time& a, const date_time& b);
bool field_equal(const date& a, const date& b);
bool field_equal(const time& a, const time& b);
bool field_equal(const date_time& a, const date_time& b);

}  // namespace orin
