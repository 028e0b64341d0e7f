/*
 * Builds each fault log line in a fixed buffer on the stack and appends it to a descriptor opened
 * beforehand. The descriptor and the UTC offset are globals set by open_fault_log;
 * append_fault_line only reads them, and writes nothing until a file is open. The time stamp is
 * the realtime clock plus that offset, turned into a calendar date by integer arithmetic alone, so
 * no library time conversion runs inside the handler.
 */
#include "platform/fault_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>

namespace orin::platform {

namespace {

constexpr std::size_t line_bytes = 256;

// Stays -1 until open_fault_log succeeds, and append_fault_line returns at once while it is.
int log_fd = -1;
long utc_offset_seconds = 0;

// A fixed buffer that text is appended to; what does not fit is dropped.
struct line_buffer {
    char bytes[line_bytes];
    std::size_t used = 0;

    void put(char c) {
        if (used < line_bytes) bytes[used++] = c;
    }
    void put(const char* text) {
        while (*text != '\0') put(*text++);
    }
    // `value` in decimal, at least `width` digits (zeros in front).
    void put_number(std::int64_t value, int width) {
        if (value < 0) {
            put('-');
            value = -value;
        }
        char digits[20];
        int count = 0;
        // Digits are collected lowest first, zeros pad them up to the width, and they are emitted
        // in reverse: put_number(7, 2) gives "07", and put_number(-5, 1) gives "-5".
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (count < width) digits[count++] = '0';
        while (count > 0) put(digits[--count]);
    }
};

// The civil date of a count of days since 1970-01-01 (proleptic Gregorian).
void civil_from_days(std::int64_t days, std::int64_t& year, int& month, int& day) {
    // The count moves to 400-year eras whose years begin on 1 March, so a leap day falls at a
    // year's end. For days 0 this gives era 4, day of era 135080, year of era 369, day of year 306
    // and shifted month 10, which is 1 January 1970.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t day_of_era = days - era * 146097;
    const std::int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;
    day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
    // Shifted months 0 to 9 are March to December and 10 to 11 are January and February, which
    // belong to the next calendar year, hence the extra year for months 1 and 2.
    month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
    year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
}

void put_local_time(line_buffer& line) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);  // async-signal-safe, unlike localtime_r
    const std::int64_t seconds = static_cast<std::int64_t>(now.tv_sec) + utc_offset_seconds;
    // Floor division keeps the time of day in 0..86399 before 1970: seconds -1 gives day -1 and
    // of_day 86399, that is 23:59:59 on 31 December 1969.
    const std::int64_t days = (seconds >= 0 ? seconds : seconds - 86399) / 86400;
    const std::int64_t of_day = seconds - days * 86400;
    std::int64_t year = 0;
    int month = 0;
    int day = 0;
    civil_from_days(days, year, month, day);
    line.put_number(year, 4);
    line.put('-');
    line.put_number(month, 2);
    line.put('-');
    line.put_number(day, 2);
    line.put(' ');
    line.put_number(of_day / 3600, 2);
    line.put(':');
    line.put_number(of_day / 60 % 60, 2);
    line.put(':');
    line.put_number(of_day % 60, 2);
    line.put('.');
    // Nanoseconds are cut to whole milliseconds, so 999999999 shows as 999.
    line.put_number(now.tv_nsec / 1000000, 3);
}

}  // namespace

bool open_fault_log(const char* path) {
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The old descriptor is closed only once the new one is open, so a path that fails to open
    // leaves lines going to the previous file.
    if (log_fd >= 0) ::close(log_fd);
    log_fd = fd;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // tm_gmtoff is the offset in seconds east of UTC right now; should localtime_r fail, the
    // offset keeps its last value, 0 at first.
    if (::localtime_r(&now, &local) != nullptr) utc_offset_seconds = local.tm_gmtoff;
    return true;
}

void append_fault_line(const char* level, const char* before, int number, const char* after) {
    if (log_fd < 0) return;
    line_buffer line;
    line.put('[');
    put_local_time(line);
    line.put('|');
    line.put(level);
    line.put("] ");
    line.put(before);
    line.put_number(number, 1);
    line.put(after);
    const ssize_t ignored = ::write(log_fd, line.bytes, line.used);
    static_cast<void>(ignored);  // a handler about to end the process has no one to tell
}

}  // namespace orin::platform
