/*
 * Builds each field's text from values the caller read, padded to fixed widths. build_prefix joins
 * the enabled fields in fixed order through add_field and always ends with the coloured level.
 */
#include "logkit/log_prefix.h"

#include <array>
#include <cassert>

#include "logkit/number_text.h"

namespace orin::logkit {

namespace {

constexpr std::array<std::string_view, level_count> level_texts = {
    "\x1b[36;40minfo\x1b[0m",
    "\x1b[32;40mnote\x1b[0m",
    "\x1b[33;40mwarn\x1b[0m",
    "\x1b[31;40meror\x1b[0m",
    "\x1b[35;40mfatl\x1b[0m",
};

std::string two_digits(int value) { return pad_left(decimal_text(static_cast<std::int64_t>(value)), 2); }

// The prefix starts as "[", so a size above 1 means a field is already present, and the first
// field gets no separator. With only the level, the prefix is "[" level "] ".
void add_field(std::string& prefix, const std::string& field) {
    if (prefix.size() > 1) prefix.push_back('|');
    prefix += field;
}

}  // namespace

std::string_view level_text(int level) {
    // The assert is compiled out under NDEBUG, so callers must keep the level in range themselves.
    assert(level >= 0 && level < level_count);
    return level_texts[static_cast<std::size_t>(level)];
}

std::string format_log_date_time(const platform::local_time& now) {
    return pad_left(decimal_text(static_cast<std::int64_t>(now.year)), 4) + "-" + two_digits(now.month) + "-" +
           two_digits(now.day) + " " + two_digits(now.hour) + ":" + two_digits(now.minute) + ":" +
           two_digits(now.second) + "." + pad_left(decimal_text(static_cast<std::int64_t>(now.millisecond)), 3);
}

std::string grouped_decimal(std::int64_t value) {
    const std::string digits = decimal_text(value);
    const std::size_t sign = digits[0] == '-' ? 1 : 0;
    std::string grouped = digits.substr(0, sign);
    // A comma goes before each digit that has a multiple of three digits left, itself included:
    // 1234567 gives "1,234,567", and for -1234 the sign stays in front, giving "-1,234".
    for (std::size_t i = sign; i < digits.size(); ++i) {
        if (i > sign && (digits.size() - i) % 3 == 0) grouped.push_back(',');
        grouped.push_back(digits[i]);
    }
    return grouped;
}

std::string format_elapsed(std::int64_t us_since_start, std::int64_t us_since_last_line) {
    // The zeros are padded in front of the grouped text, so the commas do not continue into them:
    // 1234 since start becomes "00000000001,234".
    return pad_left(grouped_decimal(us_since_start), 15, '0') + " us =+" +
           pad_left(grouped_decimal(us_since_last_line), 12, ' ') + " us";
}

std::string format_thread_id(std::uint32_t thread_id) {
    return "0x" + pad_left(hex_text(thread_id, false, true), 8);
}

std::string build_prefix(const prefix_fields& fields, const prefix_values& values, int level) {
    std::string prefix = "[";
    if (fields.time) add_field(prefix, format_log_date_time(values.now));
    if (fields.cpu) add_field(prefix, format_elapsed(values.us_since_start, values.us_since_last_line));
    if (fields.thread) add_field(prefix, format_thread_id(values.thread_id));
    if (fields.count) add_field(prefix, decimal_text(values.counter));
    add_field(prefix, std::string(level_text(level)));
    prefix += "] ";
    return prefix;
}

}  // namespace orin::logkit
