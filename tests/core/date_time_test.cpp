/*
 * Tests the packed date, time and date_time types: their defaults and sizes, date::parse and
 * time::parse, field-wise ordering, and days_in_month. Both parsers read a fixed-width form from
 * the start of a text bounded by a signed length and ignore whatever follows it. On failure they
 * return false and leave their output untouched. A date_time text is parsed by running date::parse
 * on it and time::parse from byte 11.
 */
#include "core/date_time.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using orin::date;
using orin::date_time;
using orin::time;

// The parsers take a signed length, so sizes are converted here.
std::int64_t len(const std::string& s) { return static_cast<std::int64_t>(s.size()); }

TEST(DateTime, DefaultsAndSizes) {
    const date d;
    EXPECT_EQ(+d.year, 2020);
    EXPECT_EQ(+d.month, 10);
    EXPECT_EQ(+d.day, 16);
    const time t;
    EXPECT_EQ(+t.hour, 17);
    EXPECT_EQ(+t.minute, 34);
    EXPECT_EQ(+t.second, 36);
    EXPECT_EQ(+t.fraction, 0u);

    // Unlike a lone date or time, a default date_time is all zero bytes. The sizes 4, 7 and 11 pin
    // the packed layouts.
    const date_time dt;
    unsigned char bytes[sizeof(date_time)];
    std::memcpy(bytes, &dt, sizeof dt);
    for (unsigned char b : bytes) EXPECT_EQ(b, 0);
    EXPECT_EQ(sizeof(date), 4u);
    EXPECT_EQ(sizeof(time), 7u);
    EXPECT_EQ(sizeof(date_time), 11u);
}

TEST(DateParse, FormAndCalendar) {
    struct row {
        std::string text;
        bool ok;
        int year, month, day;
    };
    // Leap years follow the Gregorian rule: 2000 and year 0 are leap, 1900 and 2023 are not. Month
    // and day need exactly two digits each, and text after the tenth byte is ignored.
    const row rows[] = {
        {"2024-02-29", true, 2024, 2, 29}, {"2023-02-29", false, 0, 0, 0}, {"2000-02-29", true, 2000, 2, 29},
        {"1900-02-29", false, 0, 0, 0},    {"2023-02-28", true, 2023, 2, 28}, {"0000-02-29", true, 0, 2, 29},
        {"2020-13-01", false, 0, 0, 0},    {"2020-00-10", false, 0, 0, 0}, {"2020-04-31", false, 0, 0, 0},
        {"2020-04-30", true, 2020, 4, 30}, {"2020-12-31", true, 2020, 12, 31}, {"2020-01-32", false, 0, 0, 0},
        {"2020-01-00", false, 0, 0, 0},    {"0000-01-01", true, 0, 1, 1},   {"9999-12-31", true, 9999, 12, 31},
        {"2020-1-01", false, 0, 0, 0},     {"2020-10-1", false, 0, 0, 0},  {"2020/10/16", false, 0, 0, 0},
        {"2020-10-16xyz", true, 2020, 10, 16}, {"2020-10-16 12:00:00", true, 2020, 10, 16},
        {"20a0-10-16", false, 0, 0, 0},    {"", false, 0, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        date d;
        EXPECT_EQ(date::parse(d, r.text.data(), len(r.text)), r.ok);
        if (r.ok) {
            EXPECT_EQ(+d.year, r.year);
            EXPECT_EQ(+d.month, r.month);
            EXPECT_EQ(+d.day, r.day);
        }
    }
}

TEST(DateParse, BadFormLeavesOutUnchangedAndLengthBoundsTheRead) {
    date d(1999, 1, 2);
    // "1x" is not a two-digit month, so the parse fails and d keeps 1999-01-02.
    EXPECT_FALSE(date::parse(d, "2020-1x-16", 10));
    EXPECT_TRUE(orin::field_equal(d, date(1999, 1, 2)));
    // The full text is there but the length says only 9 bytes belong to it.
    EXPECT_FALSE(date::parse(d, "2020-10-16", 9));
    // A negative length and a null text are refused, just like a short length.
    EXPECT_FALSE(date::parse(d, "2020-10-16", -1));
    EXPECT_FALSE(date::parse(d, nullptr, 10));
    EXPECT_TRUE(orin::field_equal(d, date(1999, 1, 2)));
}

TEST(TimeParse, FieldsAndFraction) {
    struct row {
        std::string text;
        bool ok;
        int hour, minute, second;
        std::uint32_t fraction;
    };
    // The fraction is read from the digits after a dot and scaled to nanoseconds: ".5" gives
    // 500000000 and ".25x" gives 250000000. Without a dot, as in "x5", the fraction stays 0. Hour
    // 24 and a minute or second of 60 are refused.
    const row rows[] = {
        {"23:59:59", true, 23, 59, 59, 0},
        {"00:00:00", true, 0, 0, 0, 0},
        {"24:00:00", false, 0, 0, 0, 0},
        {"12:60:00", false, 0, 0, 0, 0},
        {"12:00:60", false, 0, 0, 0, 0},
        {"1:02:03", false, 0, 0, 0, 0},
        {"12-00-00", false, 0, 0, 0, 0},
        {"12:00:00.5", true, 12, 0, 0, 500000000},
        {"12:00:00.000000001", true, 12, 0, 0, 1},
        {"12:00:00.999999999", true, 12, 0, 0, 999999999},
        {"12:00:00.", true, 12, 0, 0, 0},
        {"12:00:00.25x", true, 12, 0, 0, 250000000},
        {"12:00:00x5", true, 12, 0, 0, 0},
        {"12:00:00 trailing", true, 12, 0, 0, 0},
        // Past nine digits the rest is below a nanosecond: read and dropped.
        {"12:00:00.1234567891", true, 12, 0, 0, 123456789},
        {"12:00:00.99999999999999999999999", true, 12, 0, 0, 999999999},
        {"12:00:00.0000000009", true, 12, 0, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        time t;
        EXPECT_EQ(time::parse(t, r.text.data(), len(r.text)), r.ok);
        if (r.ok) {
            EXPECT_EQ(+t.hour, r.hour);
            EXPECT_EQ(+t.minute, r.minute);
            EXPECT_EQ(+t.second, r.second);
            EXPECT_EQ(+t.fraction, r.fraction);
        }
    }
}

TEST(TimeParse, LengthBoundsTheFraction) {
    time t;
    const char text[] = "12:34:56.789";
    // Length 8 ends before the dot, so the fraction is 0. Length 10 admits ".7", giving 700000000.
    // Length 7 cuts the seconds to one digit, so the parse fails and untouched keeps its value.
    ASSERT_TRUE(time::parse(t, text, 8));
    EXPECT_EQ(+t.fraction, 0u);
    ASSERT_TRUE(time::parse(t, text, 10));
    EXPECT_EQ(+t.fraction, 700000000u);
    time untouched(1, 2, 3, 4);
    EXPECT_FALSE(time::parse(untouched, text, 7));
    EXPECT_TRUE(orin::field_equal(untouched, time(1, 2, 3, 4)));
}

TEST(DateTime, DateTimeTextWithAnySeparator) {
    // Neither parser reads the byte at index 10, so 'T', a space or a control byte all serve as
    // the separator.
    for (const char* text : {"2024-02-29T08:09:10.5", "2024-02-29 08:09:10.5", "2024-02-29\x01" "08:09:10.5"}) {
        SCOPED_TRACE(text);
        const auto length = static_cast<std::int64_t>(std::strlen(text));
        date_time dt;
        ASSERT_TRUE(date::parse(dt.date_part, text, length));
        ASSERT_TRUE(time::parse(dt.time_part, text + 11, length - 11));
        EXPECT_TRUE(orin::field_equal(dt, date_time(date(2024, 2, 29), time(8, 9, 10, 500000000))));
    }
}

TEST(DateTime, FieldOrderIsUnsignedFieldByField) {
    struct row {
        date_time a, b;
        bool less, equal;
    };
    const date d1(2020, 1, 31), d2(2020, 2, 1), d3(2021, 1, 1);
    // t2's fraction has its top bit set, and a signed comparison would put it below t1; these rows
    // check that the fraction compares unsigned. The rows pairing t4 with d2 show that the date
    // decides before the time.
    const time t1(0, 0, 0, 1), t2(0, 0, 0, 0x80000000u), t3(0, 0, 1, 0), t4(23, 0, 0, 0);
    const row rows[] = {
        {{d1, t1}, {d2, t1}, true, false},  {{d2, t1}, {d1, t1}, false, false},
        {{d2, t4}, {d3, t1}, true, false},  {{d1, t1}, {d1, t2}, true, false},
        {{d1, t2}, {d1, t3}, true, false},  {{d1, t3}, {d1, t3}, false, true},
        {{d1, t4}, {d2, t1}, true, false},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(orin::field_less(r.a, r.b), r.less);
        EXPECT_EQ(orin::field_equal(r.a, r.b), r.equal);
    }
    EXPECT_TRUE(orin::field_less(date(2020, 12, 31), date(2021, 1, 1)));
    EXPECT_TRUE(orin::field_less(date(2020, 1, 31), date(2020, 2, 1)));
    EXPECT_FALSE(orin::field_less(date(2020, 2, 1), date(2020, 2, 1)));
    EXPECT_TRUE(orin::field_less(t1, t2));
    EXPECT_FALSE(orin::field_less(t2, t1));
    EXPECT_TRUE(orin::field_less(t2, t3));
    EXPECT_TRUE(orin::field_equal(time(1, 2, 3, 4), time(1, 2, 3, 4)));
    EXPECT_FALSE(orin::field_equal(time(1, 2, 3, 4), time(1, 2, 3, 5)));
}

TEST(DateTime, DaysInMonth) {
    // 2100 is divisible by 100 but not by 400, so its February has 28 days, while 2400 has 29.
    // Out-of-range months give 0.
    EXPECT_EQ(orin::days_in_month(2024, 2), 29);
    EXPECT_EQ(orin::days_in_month(2100, 2), 28);
    EXPECT_EQ(orin::days_in_month(2400, 2), 29);
    EXPECT_EQ(orin::days_in_month(2023, 11), 30);
    EXPECT_EQ(orin::days_in_month(2023, 13), 0);
    EXPECT_EQ(orin::days_in_month(2023, 0), 0);
}

}  // namespace
