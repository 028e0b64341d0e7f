/*
 * Tests how parse_typed_token turns one command token into each key type: signed and unsigned
 * integers of every width, double and float, date, time, date_time and xstr. Every check goes
 * through read, which builds a token_text over only the first length bytes of a text, so any bytes
 * after the token must never change the result. Integer and float tables run through
 * check_int_cases and check_float_cases, which add a SCOPED_TRACE per row so a failure names its
 * token. One test changes the process-wide locale and sets it back to "C" before it ends.
 */
#include "engine/typed_args.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "tests/engine/token_text.h"

namespace orin::db::nosql::nosql_db {
namespace {

using testing::token_text;

// Reads `text` as a T; the token may be a prefix of `text` (length given),
// which checks that nothing after the token is read.
template <typename T>
std::optional<T> read(std::string_view text, std::size_t length) {
    // A refused token gives nullopt, so an accepted token that reads as zero stays distinct from a
    // refusal.
    T value{};
    if (!parse_typed_token(token_text(text, length), value)) return std::nullopt;
    return value;
}
template <typename T>
std::optional<T> read(std::string_view text) {
    return read<T>(text, text.size());
}

// length is how many bytes of text form the token, e.g. {"2147483648 5", 10, ...} parses only
// "2147483648".
template <typename T>
struct int_case {
    std::string_view text;
    std::size_t length;  // bytes of text that form the token
    std::optional<T> expected;
};

template <typename T>
void check_int_cases(std::initializer_list<int_case<T>> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text.substr(0, c.length)));
        EXPECT_EQ(read<T>(c.text, c.length), c.expected);
    }
}

// Narrow signed keys wrap modulo 2^8: "300" gives 300 − 256 = 44, "-129" gives −129 + 256 = 127,
// and "0xFF" gives 255, read back as −1. An empty token, a lone sign, or a bare "0x" or "0b" reads
// as 0, while a non-digit inside the token is refused.
TEST(TypedArgs, SignedNarrowKeysKeepTheLowBits) {
    check_int_cases<std::int8_t>({
        {"300", 3, 44}, {"-129", 4, 127}, {"128", 3, -128}, {"0x80", 4, -128}, {"255", 3, -1},
        {"0xFF", 4, -1}, {"0b11111111", 10, -1}, {"-128", 4, -128}, {"", 0, 0}, {"+", 1, 0},
        {"-", 1, 0}, {"0x", 2, 0}, {"0b", 2, 0}, {"00", 2, 0}, {"-0", 2, 0},
        {"12a", 3, std::nullopt}, {"1.5", 3, std::nullopt}, {"0x1G", 4, std::nullopt},
    });
    // The same wrap at 16 bits: 70000 − 65536 = 4464, and −32769 + 65536 = 32767.
    check_int_cases<std::int16_t>({
        {"70000", 5, 4464}, {"-32769", 6, 32767}, {"32768", 5, -32768}, {"0x8000", 6, -32768},
        {"65535", 5, -1}, {"0xFFFF", 6, -1}, {"0x80", 4, 128}, {"-1", 2, -1},
    });
}

TEST(TypedArgs, WideSignedKeys) {
    // Unlike i8 and i16, i32 saturates: "2147483648" gives INT32_MAX. A leading 0 means octal, so
    // "017" gives 15.
    check_int_cases<std::int32_t>({
        {"2147483647", 10, 2147483647}, {"-2147483648", 11, INT32_MIN}, {"+5", 2, 5}, {"0x10", 4, 16},
        {"-0x10", 5, -16}, {"017", 3, 15}, {"09", 2, 9}, {"0b12", 4, 4}, {"1e3", 3, std::nullopt},
        // Beyond the range the parser saturates; the token is read alone,
        // so what follows it in the command does not matter.
        {"2147483648", 10, INT32_MAX}, {"2147483648 5", 10, INT32_MAX}, {"-9999999999", 11, INT32_MIN},
        // An overflow ends the parse early; the rest must still be digits.
        {"2147483648x", 11, std::nullopt}, {"99999999999 ", 12, std::nullopt}, {"0x1FFFFFFFFF", 12, INT32_MAX},
    });
    // INT64_MIN is read exactly, but one past INT64_MAX saturates to INT64_MAX.
    check_int_cases<std::int64_t>({
        {"-9223372036854775808", 20, INT64_MIN}, {"9223372036854775808", 19, INT64_MAX}, {"-1", 2, -1},
    });
}

TEST(TypedArgs, UnsignedKeysRefuseTheMinusSign) {
    // Any minus sign is refused, even "-0". u8 wraps modulo 256, so "256" gives 0 and "300" gives
    // 44.
    check_int_cases<std::uint8_t>({
        {"255", 3, 255}, {"256", 3, 0}, {"300", 3, 44}, {"0x1FF", 5, 255}, {"4294967295", 10, 255},
        {"-1", 2, std::nullopt}, {"-0", 2, std::nullopt}, {"-", 1, std::nullopt}, {"+7", 2, 7},
        {"010", 3, 8}, {"0b101", 5, 5},
    });
    // u16 wraps modulo 65536: 65537 gives 1 and 70000 gives 4464. An overflowing value followed by
    // a non-digit is still refused.
    check_int_cases<std::uint16_t>({
        {"4294967296z", 11, std::nullopt}, {"65535", 5, 65535}, {"65536", 5, 0}, {"65537", 5, 1}, {"70000", 5, 4464}, {"4294967295", 10, 65535},
    });
    // u32 saturates instead of wrapping: 4294967296 gives 4294967295.
    check_int_cases<std::uint32_t>({
        {"4294967295", 10, 4294967295u}, {"4294967296", 10, 4294967295u}, {"12ab", 4, std::nullopt},
    });
    // u64 also saturates, even for a 65-bit binary literal. After the overflow a trailing
    // non-digit still refuses the token.
    check_int_cases<std::uint64_t>({
        {"18446744073709551615", 20, UINT64_MAX}, {"18446744073709551616", 20, UINT64_MAX},
        {"-1", 2, std::nullopt}, {"0x10", 4, 16}, {"", 0, 0}, {"3x", 2, std::nullopt},
        {"99999999999999999999z", 21, std::nullopt}, {"0b11111111111111111111111111111111111111111111111111111111111111112", 67, UINT64_MAX},
    });
}

// With length 2, only "12" of "1234" is read.
TEST(TypedArgs, IntegerTokensAreReadToTheirLengthOnly) {
    // "12" is the token; the digits after it belong to the next token.
    EXPECT_EQ(read<std::int32_t>("1234", 2), 12);
    EXPECT_EQ(read<std::uint64_t>("7 8", 1), 7u);
    // Blanks inside a (quoted) token: leading ones are skipped, trailing refused.
    EXPECT_EQ(read<std::int32_t>(" 5"), 5);
    EXPECT_EQ(read<std::int32_t>("5 "), std::nullopt);
    EXPECT_EQ(read<std::int32_t>("1 2"), std::nullopt);
    // A token made only of blanks reads as 0, the same as an empty token.
    EXPECT_EQ(read<std::int32_t>("   "), 0);
}

TEST(TypedArgs, AnEmptyTokenWithANullTextIsTheEmptyText) {
    // command_token{} has a null text and length 0. Numbers and strings take it as the empty text,
    // giving 0, +0 and an empty xstr; the date, time and date_time readers refuse it.
    command_token empty{};  // a quoted empty token: no text at all
    std::int32_t i = 7;
    EXPECT_TRUE(parse_typed_token(empty, i));
    EXPECT_EQ(i, 0);
    double d = 7;
    EXPECT_TRUE(parse_typed_token(empty, d));
    // The check compares bits, because -0.0 == 0.0 and a plain EXPECT_EQ could not tell +0 from
    // -0.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(d), 0u);  // +0, not -0
    xstr s;
    EXPECT_TRUE(parse_typed_token(empty, s));
    EXPECT_TRUE(s.is_empty());
    date when;
    EXPECT_FALSE(parse_typed_token(empty, when));
    time at;
    EXPECT_FALSE(parse_typed_token(empty, at));
    date_time stamp;
    EXPECT_FALSE(parse_typed_token(empty, stamp));
}

// expected is a double even in the float tests; check_float_cases converts it to T before
// comparing.
struct float_case {
    std::string_view text;
    std::optional<double> expected;  // nullopt: refused
};

template <typename T>
void check_float_cases(std::initializer_list<float_case> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const std::optional<T> got = read<T>(c.text);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (!got) continue;
        // NaN never equals itself, so a NaN row checks only isnan. Other rows also compare
        // signbit, because == treats -0 and +0 as equal.
        if (std::isnan(*c.expected)) {
            EXPECT_TRUE(std::isnan(*got));
        } else {
            EXPECT_EQ(*got, static_cast<T>(*c.expected));
            EXPECT_EQ(std::signbit(*got), std::signbit(*c.expected));
        }
    }
}

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// This table runs for both double and float. Hex floats scale by powers of two, e.g. "0x1.8p1" =
// 1.5 × 2 = 3. A leading 0 is decimal here ("010" gives 10), unlike the octal integer reading.
// Overflow gives ±inf and underflow gives a zero of the same sign. An empty token gives 0, but an
// all-blank token is refused. Leading blanks are skipped and trailing ones refused, and "0b" and
// an "f" suffix are refused.
const std::initializer_list<float_case> shared_float_cases = {
    {"1.5", 1.5}, {"-2", -2}, {"+3", 3}, {".5", 0.5}, {"5.", 5}, {"1e3", 1000}, {"1E-3", 0.001},
    {"0x10", 16}, {"0x1p3", 8}, {"0x1.8p1", 3}, {"0X.8P1", 1}, {"010", 10}, {"inf", inf},
    {"INF", inf}, {"-Infinity", -inf}, {"nan", nan}, {"NaN", nan}, {"nan(1)", nan}, {"-0", -0.0},
    {"", 0.0}, {"1e999", inf}, {"-1e999", -inf}, {"1e-999", 0.0}, {"-1e-999", -0.0},
    {"0x1p99999", inf}, {"0x1p-99999", 0.0}, {"\t1.5", 1.5}, {" 1.5", 1.5},
    {"0b1", std::nullopt}, {"1e", std::nullopt}, {"1e+", std::nullopt}, {"0x", std::nullopt},
    {"0x1p", std::nullopt}, {".", std::nullopt}, {"+", std::nullopt}, {"-", std::nullopt},
    {"e5", std::nullopt}, {"abc", std::nullopt}, {"1.5x", std::nullopt}, {"1,5", std::nullopt},
    {"1_000", std::nullopt}, {"infin", std::nullopt}, {"nan(", std::nullopt}, {"1.5 ", std::nullopt},
    {"1.5\r", std::nullopt}, {"   ", std::nullopt}, {"+-1", std::nullopt}, {"0xinf", std::nullopt},
    {"1.5f", std::nullopt},
};

TEST(TypedArgs, DoubleKeys) {
    check_float_cases<double>(shared_float_cases);
    // 9007199254740993 is 2^53 + 1, which is not representable as a double, so it rounds to the
    // even neighbour 2^53. 4.9e-324 is the smallest subnormal double.
    check_float_cases<double>({
        {"1e39", 1e39}, {"9007199254740993", 9007199254740992.0}, {"4.9e-324", 4.9e-324},
    });
}

TEST(TypedArgs, FloatKeysRoundStraightToSinglePrecision) {
    check_float_cases<float>(shared_float_cases);
    // 16777217 is 2^24 + 1, which rounds to 2^24 in single precision. 1e39 is beyond the float
    // range, so it becomes inf.
    check_float_cases<float>({
        {"1e39", inf}, {"-1e39", -inf}, {"1e-46", 0.0}, {"16777217", 16777216.0},
        // Just above the midpoint of 1 and the next float: a double read
        // narrowed afterwards would give 1.
        {"1.00000005960464477539062500001", 1.00000011920928955078125},
        {"1e-40", static_cast<double>(1e-40f)},
    });
}

TEST(TypedArgs, FloatsIgnoreTheProcessLocale) {
    // The programs switch the process locale at start; under a locale whose
    // decimal point is a comma the readers must still take the full stop.
    const char* comma_locales[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"};
    bool tried = false;
    for (const char* name : comma_locales) {
        // A locale that is not installed, or whose decimal point is not a comma, is passed over
        // rather than failed.
        if (std::setlocale(LC_ALL, name) == nullptr) continue;
        if (std::localeconv()->decimal_point[0] != ',') continue;
        tried = true;
        SCOPED_TRACE(name);
        EXPECT_EQ(read<double>("1.5"), 1.5);
        EXPECT_EQ(read<float>("2.25"), 2.25f);
        EXPECT_EQ(read<double>("1,5"), std::nullopt);
    }
    // This runs before the possible GTEST_SKIP, which returns from the test, so later tests always
    // see the "C" locale.
    std::setlocale(LC_ALL, "C");
    if (!tried) GTEST_SKIP() << "no locale with a decimal comma is installed";
}

TEST(TypedArgs, FloatTokensAreReadToTheirLengthOnly) {
    // A length of 3 limits the token to "1.5". For "0x1p4" the same length leaves "0x1", which is
    // 1.
    EXPECT_EQ(read<double>("1.55", 3), 1.5);
    EXPECT_EQ(read<float>("1e10", 2), std::nullopt);  // "1e" alone is incomplete
    EXPECT_EQ(read<double>("0x1p4", 3), 1.0);         // the token is "0x1"
}

// A date must be YYYY-MM-DD in exactly the first ten bytes, and later bytes are ignored, so
// "2020-01-01x" is accepted. "12020-01-01" fails because its first ten bytes are "12020-01-0". The
// leap rules are checked: 2000 and 0000 are leap years, 1900 is not.
TEST(TypedArgs, DatesReadTheFirstTenBytes) {
    struct case_t {
        std::string_view text;
        bool accepted;
    };
    const case_t cases[] = {
        {"2020-02-29", true}, {"2021-02-29", false}, {"2000-02-29", true}, {"1900-02-29", false},
        {"0000-01-01", true}, {"0000-02-29", true}, {"9999-12-31", true}, {"2020-04-31", false},
        {"2020-01-32", false}, {"2020-00-10", false}, {"2020-13-01", false}, {"2020-01-00", false},
        {"2020-2-01", false}, {"2020-02-1", false}, {"2020-02-1x", false}, {"12020-01-01", false},
        {"2020/01/01", false}, {"+2020-01-01", false}, {"2020-01-01x", true},
        {"2020-01-01T08:00:00", true}, {"\t2020-01-01", false}, {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(read<date>(c.text).has_value(), c.accepted);
    }
    const std::optional<date> leap = read<date>("2020-02-29x");
    ASSERT_TRUE(leap);
    EXPECT_EQ(leap->year, 2020);
    EXPECT_EQ(leap->month, 2);
    EXPECT_EQ(leap->day, 29);
    // A 10-byte token cut from a longer text: the date must fit in the token.
    EXPECT_FALSE(read<date>("2020-01-01", 9));
}

// A time is two digits each for hour, minute and second, with the hour below 24. A fraction after
// '.' is scaled to nanoseconds (".5" gives 500000000, ".05" gives 50000000), and digits past the
// ninth are dropped. Anything after the seconds or the fraction is ignored, so "12:00:00.5.7"
// stops at the second dot.
TEST(TypedArgs, TimesReadTheirFormAndFraction) {
    struct case_t {
        std::string_view text;
        std::optional<std::uint32_t> fraction;  // nullopt: refused
    };
    const case_t cases[] = {
        {"23:59:59", 0}, {"00:00:00", 0}, {"24:00:00", std::nullopt}, {"12:60:00", std::nullopt},
        {"12:00:60", std::nullopt}, {"7:05:00", std::nullopt}, {"07:05", std::nullopt},
        {"12-00-00", std::nullopt}, {"12:00:00.5", 500000000}, {"12:00:00.05", 50000000},
        {"12:00:00.123456789", 123456789}, {"12:00:00.", 0}, {"12:00:00Z", 0}, {"12:00:001", 0},
        {"12:00:00.5ms", 500000000}, {"12:00:00.5.7", 500000000}, {" 12:00:00", std::nullopt},
        {"", std::nullopt}, {"12:00:00.1234567891", 123456789},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const std::optional<time> got = read<time>(c.text);
        ASSERT_EQ(got.has_value(), c.fraction.has_value());
        if (got) {
            // Unary + promotes the field to at least int, so it compares and prints as a number.
            EXPECT_EQ(+got->fraction, *c.fraction);
        }
    }
    // The fraction stops at the token's end even when digits follow it.
    const std::optional<time> cut = read<time>("12:00:00.555", 10);
    ASSERT_TRUE(cut);
    EXPECT_EQ(+cut->fraction, 500000000u);
}

TEST(TypedArgs, DatetimesNeedDateSeparatorAndTime) {
    struct case_t {
        std::string_view text;
        std::optional<std::uint32_t> fraction;
    };
    // Byte ten may be any separator (T, space, x or _), and the time starts after it.
    // "2020-10-1617:34:36" is refused because the time would then be read from "7:34:36", which
    // lacks a two-digit hour. Zone text after the time is ignored.
    const case_t cases[] = {
        {"2020-10-16T17:34:36", 0}, {"2020-10-16 17:34:36.5", 500000000},
        {"2020-10-1617:34:36", std::nullopt}, {"2020-10-16", std::nullopt}, {"2020-10-16T", std::nullopt},
        {"", std::nullopt}, {"2020-10-16x17:34:36", 0}, {"2020-10-16_17:34:36", 0},
        {"2020-10-16T17:34:36Z", 0}, {"2020-10-16T17:34:36+08:00", 0}, {"2020-10-16T17:34:36.", 0},
        {"2020-10-16T17:34:36.123456789", 123456789}, {"2020-10-16T17:34:36.25abc", 250000000},
        {"2020-02-29T00:00:00", 0}, {"2000-02-29T00:00:00", 0}, {"2019-02-29T00:00:00", std::nullopt},
        {"1900-02-29T00:00:00", std::nullopt}, {"2020-04-31T00:00:00", std::nullopt},
        {"2020-13-01T00:00:00", std::nullopt}, {"2020-10-16T24:00:00", std::nullopt},
        {"2020-10-16T23:60:00", std::nullopt}, {"2020-10-16T23:59:60", std::nullopt},
        {"2020-10-16T7:34:36", std::nullopt}, {"2020/10/16T17:34:36", std::nullopt},
        {"0000-01-01T00:00:00", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const std::optional<date_time> got = read<date_time>(c.text);
        ASSERT_EQ(got.has_value(), c.fraction.has_value());
        if (got) {
            EXPECT_EQ(+got->time_part.fraction, *c.fraction);
        }
    }
    const std::optional<date_time> stamp = read<date_time>("2024-02-29T23:59:59.5");
    ASSERT_TRUE(stamp);
    EXPECT_EQ(+stamp->date_part.year, 2024);
    EXPECT_EQ(stamp->date_part.day, 29);
    EXPECT_EQ(stamp->time_part.hour, 23);
    EXPECT_EQ(stamp->time_part.second, 59);
    // The time must lie inside the token.
    EXPECT_FALSE(read<date_time>("2020-10-16T17:34:36", 18));
}

TEST(TypedArgs, StringsAreTheTokensBytes) {
    // Strings take the token's bytes as they are: an embedded NUL is kept, "a\\tb" stays four
    // bytes with no escape decoding, and a length of 3 keeps only "abc".
    const std::string with_nul("a\0b", 3);
    const std::optional<xstr> got = read<xstr>(with_nul);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->view(), std::string_view(with_nul));
    EXPECT_EQ(read<xstr>("a\\tb")->size, 4u);
    EXPECT_EQ(read<xstr>("abc def", 3)->view(), "abc");
    EXPECT_TRUE(read<xstr>("")->is_empty());
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
