/*
 * Parses and compares the date and time value types and supplies the Gregorian calendar helpers.
 * date::parse and time::parse check the fixed text shape byte by byte before converting anything.
 * They then write the fields into out and validate ranges last, so out may hold rejected values.
 * The field_less and field_equal functions compare field by field in declaration order, and the
 * date_time forms use the date forms first.
 */
#include "core/date_time.h"

namespace orin {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
unsigned digit_value(char c) { return static_cast<unsigned>(c - '0'); }

// True iff text[at..at+count) are all decimal digits; the caller has
// checked that these bytes lie inside the text.
bool all_digits(const char* text, int at, int count) {
    for (int i = at; i < at + count; ++i) {
        if (!is_digit(text[i])) return false;
    }
    return true;
}

unsigned two_digits(const char* text, int at) {
    return digit_value(text[at]) * 10 + digit_value(text[at + 1]);
}

// The most fraction digits kept: nanoseconds have nine.
constexpr int fraction_digits = 9;

}  // namespace

bool is_leap_year(std::uint16_t year) {
    // Example: 1900 is divisible by 100 but not by 400, so it is not a leap year, while 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::uint8_t days_in_month(std::uint16_t year, std::uint8_t month) {
    static constexpr std::uint8_t days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    if (month == 2 && is_leap_year(year)) return 29;
    return days[month - 1];
}

bool date::parse(date& out, const char* text, std::int64_t length) {
    // The length check comes first, so that all_digits and the separator tests never read past the
    // text.
    if (text == nullptr || length < 10) return false;
    if (!all_digits(text, 0, 4) || text[4] != '-' || !all_digits(text, 5, 2) || text[7] != '-' ||
        !all_digits(text, 8, 2)) {
        return false;
    }
    // The year is built from two digit pairs. For example, "2024" gives 20 * 100 + 24.
    out.year = static_cast<std::uint16_t>(two_digits(text, 0) * 100 + two_digits(text, 2));
    out.month = static_cast<std::uint8_t>(two_digits(text, 5));
    out.day = static_cast<std::uint8_t>(two_digits(text, 8));
    const std::uint8_t month = out.month;
    const std::uint8_t day = out.day;
    // The day > 31 test rejects before days_in_month is asked; for a valid month that function
    // only narrows the bound further.
    if (month < 1 || month > 12 || day < 1 || day > 31) return false;
    return day <= days_in_month(out.year, month);
}

bool time::parse(time& out, const char* text, std::int64_t length) {
    if (text == nullptr || length < 8) return false;
    if (!all_digits(text, 0, 2) || text[2] != ':' || !all_digits(text, 3, 2) || text[5] != ':' ||
        !all_digits(text, 6, 2)) {
        return false;
    }
    std::uint32_t fraction = 0;
    // A missing fraction or a ninth byte other than '.' leaves fraction at 0. Bytes after the
    // seconds are otherwise ignored.
    if (length > 8 && text[8] == '.') {
        int kept = 0;
        // Digits beyond the ninth are below a nanosecond: consumed, not added,
        // so the value can neither overflow nor leave the nanosecond range.
        for (std::int64_t i = 9; i < length && is_digit(text[i]); ++i) {
            if (kept < fraction_digits) {
                fraction = fraction * 10 + digit_value(text[i]);
                ++kept;
            }
        }
        // Pads to nine digits. For example, ".5" reads 5 and is then multiplied by 10 eight times,
        // giving 500000000 ns.
        for (; kept < fraction_digits; ++kept) fraction *= 10;
    }
    out.fraction = fraction;
    out.hour = static_cast<std::uint8_t>(two_digits(text, 0));
    out.minute = static_cast<std::uint8_t>(two_digits(text, 3));
    out.second = static_cast<std::uint8_t>(two_digits(text, 6));
    return out.hour <= 23 && out.minute <= 59 && out.second <= 59;
}

bool field_less(const date& a, const date& b) {
    if (a.year != b.year) return a.year < b.year;
    if (a.month != b.month) return a.month < b.month;
    return a.day < b.day;
}

bool field_less(const time& a, const time& b) {
    if (a.hour != b.hour) return a.hour < b.hour;
    if (a.minute != b.minute) return a.minute < b.minute;
    if (a.second != b.second) return a.second < b.second;
    // The packed fraction is copied into locals by value, not bound by reference.
    const std::uint32_t fa = a.fraction;
    const std::uint32_t fb = b.fraction;
    return fa < fb;
}

bool field_less(const date_time& a, const date_time& b) {
    // The time decides the order only when the dates are equal.
    if (!field_equal(a.date_part, b.date_part)) return field_less(a.date_part, b.date_part);
    return field_less(a.time_part, b.time_part);
}

bool field_equal(const date& a, const date& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

bool field_equal(const time& a, const time& b) {
    const std::uint32_t fa = a.fraction;
    const std::uint32_t fb = b.fraction;
    return a.hour == b.hour && a.minute == b.minute && a.second == b.second && fa == fb;
}

bool field_equal(const date_time& a, const date_time& b) {
    return field_equal(a.date_part, b.date_part) && field_equal(a.time_part, b.time_part);
}

}  // namespace orin
