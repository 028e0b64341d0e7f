/*
 * Checks the line prefix: the fixed-size level texts, the date and time, thread id, grouped
 * microsecond counts, and how build_prefix joins them. build_prefix takes four on/off fields, the
 * values and a level, and answers "[", the chosen fields and the level text joined by "|", then "]
 * ". The tests compare whole texts byte for byte, including one case for each of the 16 field
 * combinations at each level.
 */
#include "logkit/log_prefix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace orin::logkit;

// Names and codes indexed by level, 0 to 4.
const char* const level_names[level_count] = {"info", "note", "warn", "eror", "fatl"};
const char* const level_colours[level_count] = {"36", "32", "33", "31", "35"};

TEST(LogPrefix, LevelTextsAreColouredFourLetterNames) {
    for (int level = 0; level < level_count; ++level) {
        SCOPED_TRACE(level);
        const std::string expected =
            std::string("\x1b[") + level_colours[level] + ";40m" + level_names[level] + "\x1b[0m";
        EXPECT_EQ(level_text(level), expected);
        // 2 escape bytes, a 2-digit code, ";40m", a 4-letter name and a 4-byte reset give 16 bytes
        // for every level.
        EXPECT_EQ(level_text(level).size(), 16u);
    }
}

TEST(LogPrefix, WorkedExampleByteForByte) {
    prefix_values values;
    values.now = {2024, 3, 1, 9, 5, 3, 42};
    values.us_since_start = 12'345'678;
    values.us_since_last_line = 1'234;
    values.counter = 7;
    // The four fields in order are date and time, elapsed times, thread id and counter; here the
    // thread id is left out.
    const prefix_fields fields{true, true, false, true};
    EXPECT_EQ(build_prefix(fields, values, 1),
              "[2024-03-01 09:05:03.042|0000012,345,678 us =+       1,234 us|7|\x1b[32;40mnote\x1b[0m] ");
}

TEST(LogPrefix, FieldTexts) {
    EXPECT_EQ(format_log_date_time({987, 12, 31, 23, 59, 58, 7}), "0987-12-31 23:59:58.007");
    // A year past four digits prints in full; a shorter one is padded with zeros.
    EXPECT_EQ(format_log_date_time({12345, 1, 2, 0, 0, 0, 999}), "12345-01-02 00:00:00.999");
    EXPECT_EQ(format_thread_id(0x1a2b), "0x00001a2b");
    EXPECT_EQ(format_thread_id(0xdeadbeef), "0xdeadbeef");
    EXPECT_EQ(format_thread_id(0), "0x00000000");
    EXPECT_EQ(grouped_decimal(0), "0");
    EXPECT_EQ(grouped_decimal(999), "999");
    EXPECT_EQ(grouped_decimal(1000), "1,000");
    EXPECT_EQ(grouped_decimal(1234567890123), "1,234,567,890,123");
    // The time since start is zero-padded to 15 characters; the time since the last line follows
    // "=+" and a blank, padded with blanks to 11, so 5 gets 10 blanks.
    EXPECT_EQ(format_elapsed(5, 5), "000000000000005 us =+           5 us");
    // Texts already as long as their padding width are not padded.
    EXPECT_EQ(format_elapsed(1234567890123, 123456789), "1,234,567,890,123 us =+ 123,456,789 us");
}

// Every combination of the four optional fields at every level: the fields
// appear in fixed order, joined by "|", before the level text.
TEST(LogPrefix, EveryFieldCombinationAtEveryLevel) {
    prefix_values values;
    values.now = {2026, 12, 16, 21, 7, 9, 5};
    values.us_since_start = 1'000'001;
    values.us_since_last_line = 10;
    values.thread_id = 0x1a2b;
    values.counter = 41;
    const std::string field_texts[] = {"2026-12-16 21:07:09.005", "0000001,000,001 us =+          10 us",
                                       "0x00001a2b", "41"};
    // Bit 0 is the date and time, bit 1 the elapsed times, bit 2 the thread id and bit 3 the
    // counter; 16 masks by 5 levels gives 80 prefixes.
    for (int mask = 0; mask < 16; ++mask) {
        const prefix_fields fields{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0};
        std::vector<std::string> parts;
        for (int field = 0; field < 4; ++field) {
            if ((mask & (1 << field)) != 0) parts.push_back(field_texts[field]);
        }
        for (int level = 0; level < level_count; ++level) {
            SCOPED_TRACE("fields " + std::to_string(mask) + " level " + std::to_string(level));
            // The level text is added and then removed again so parts can be reused for the next
            // level.
            parts.push_back(std::string(level_text(level)));
            std::string expected = "[";
            for (std::size_t i = 0; i < parts.size(); ++i) expected += (i == 0 ? "" : "|") + parts[i];
            expected += "] ";
            parts.pop_back();
            EXPECT_EQ(build_prefix(fields, values, level), expected);
        }
    }
}

}  // namespace
