/*
 * Checks log_format, which expands a printf-like format by pulling typed values from a format_args
 * source and either stores into a bounded buffer or, given a null buffer, only counts. A table of
 * cases pins down the stored bytes, the return value and how many arguments each format consumes,
 * then replays each case in counting mode to show the two modes agree. Further tests check
 * truncation and the terminating zero at the size limit, counts up to INT_MAX, reading a real
 * va_list through va_format_args, and 20000 random formats whose output must never touch guard
 * bytes past the limit.
 */
#include "logkit/log_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "arg_list.h"
#include "tests/support/test_keys.h"

namespace {

using logkit_test::arg;
using logkit_test::arg_list;
using logkit_test::f64;
using logkit_test::i32;
using logkit_test::i64;
using logkit_test::ptr;
using orin::logkit::log_format;

// whole_text marks cases whose expected result is simply the length of expected; INT_MIN is used
// because no case answers it.
constexpr int whole_text = INT_MIN;  // the result is the expected text's length
// every_arg marks cases where the format must consume every value given.
constexpr int every_arg = -1;

// One row of the table: format, argument values, stored bytes, result, arguments consumed and
// whether the hex option is on.
struct format_case {
    const char* format;
    std::vector<arg> args;
    std::string expected;  // the bytes stored
    int result = whole_text;
    int used = every_arg;  // arguments the format consumes
    bool hex = false;
};

// with_zero and mixed_bytes hold zero bytes and have no zero end, so they appear only where a
// precision bounds how much is read.
const char ten_bytes[] = "abcdefghij";
const char with_zero[] = {'a', '\0', 'b', 'c'};
const char with_control[] = "ab\x01";
const char mixed_bytes[] = {'\0', '\xff', 'z'};

// Builds the string with an explicit length so embedded zero bytes are kept.
std::string bytes(const char* data, std::size_t n) { return std::string(data, n); }

// Built once on first use; the pointer arguments refer to string literals and the arrays above, so
// they outlive every call.
const std::vector<format_case>& format_cases() {
    // Worked numbers from the table: width digits wrap at 256, so "%300d" pads to 300 - 256 = 44
    // bytes, 43 blanks then "1"; "%*d" with 259 keeps the low byte 3, giving " 42"; a malformed
    // format answers minus the offset where the walk stopped, so "ab%5" stops at offset 4, answers
    // -4 and leaves "ab" stored.
    static const std::vector<format_case> cases = {
        // Plain text and percent signs.
        {"plain text", {}, "plain text"},
        {"100%%", {}, "100%"},
        {"%d%s", {i32(7), ptr("ab")}, "7ab"},
        {"%-%|%5%", {}, "%|%"},
        // Flags, one at most; the blank and "#" on d change nothing.
        {"%-5d|", {i32(42)}, "42   |"},
        {"%5d", {i32(42)}, "   42"},
        {"%05d", {i32(42)}, "00042"},
        {"%05d", {i32(-42)}, "00-42"},
        {"%+d", {i32(42)}, "+42"},
        {"%+d", {i32(-42)}, "-42"},
        {"%+5d", {i32(42)}, "+0042"},
        {"%+5d", {i32(-42)}, "0-42"},
        {"% d|%#d", {i32(42), i32(42)}, "42|42"},
        {"%-+5d", {i32(42)}, "5d", whole_text, 0},
        {"%2d", {i32(12345)}, "12345"},
        // Width: digits modulo 256, or the low byte of an argument.
        {"%300d", {i32(1)}, std::string(43, ' ') + "1"},
        {"%*d", {i32(6), i32(42)}, "    42"},
        {"%*d", {i32(259), i32(42)}, " 42"},
        {"%-*d|", {i32(4), i32(7)}, "7   |"},
        // Precision: decimal places for numbers, a byte count for strings.
        {"%.3d", {i32(7)}, "7.000"},
        {"%.2d", {i32(5)}, "5.00"},
        {"%.0d|%.d", {i32(5), i32(6)}, "5|6"},
        {"%.*d", {i32(2), i32(5)}, "5.00"},
        {"%.*d", {i32(-3), i32(5)}, "5"},
        {"%8.2d", {i32(5)}, "    5.00"},
        {"%.2x", {i32(255)}, "ff.00"},
        {"%.2f", {f64(3.14159)}, "3.14"},
        {"%.8f", {f64(2.5)}, "2.50000000"},
        {"%f|%.0f", {f64(2.5), f64(2.5)}, "2.500000|2.500000"},
        {"%.1f", {f64(0.99)}, "0.9"},
        {"%.3f", {f64(INFINITY)}, "inf.000"},
        {"%F", {f64(-1.5)}, "-1.500000"},
        {"%+f|%+f", {f64(1.5), f64(-1.5)}, "+1.500000|-1.500000"},
        {"%+12f", {f64(1.5)}, "+0001.500000"},
        {"%lf|%Lf", {f64(1.5), f64(0.25)}, "1.500000|0.250000"},
        // Integer conversions.
        {"%i", {i32(-7)}, "-7"},
        {"%u", {i32(-1)}, "4294967295"},
        {"%+u", {i32(7)}, "+7"},
        {"%x|%X|%x", {i32(255), i32(255), i32(0)}, "ff|ff|0"},
        {"%#x|%#x", {i32(255), i32(0)}, "0xff|0x0"},
        {"%#6x", {i32(255)}, "0x  ff"},
        {"%#06x", {i32(255)}, "0x  ff"},
        {"%+x", {i32(255)}, "+ff"},
        {"%b", {i32(5)}, " 0101"},
        {"%b", {i32(0)}, " 0000"},
        {"%b", {i32(0x1f)}, " 00011111"},
        {"%08b", {i32(5)}, "000000101"},
        {"%#b", {i32(5)}, "0b 0101"},
        {"%+b", {i32(5)}, "+0101"},
        {"%-8b|", {i32(5)}, " 0101    |"},
        {"%llb", {i64(std::int64_t{1} << 32)}, " 0001" + std::string(32, '0')},
        // Length modifiers choose the argument's width.
        {"%hhd|%hhd|%hhu", {i32(255), i32(-128), i32(257)}, "-1|-128|1"},
        {"%hd|%hd|%hu", {i32(65535), i32(-32768), i32(65541)}, "-1|-32768|5"},
        {"%d|%ld", {i32(INT32_MIN), i32(-5)}, "-2147483648|-5"},
        {"%lld", {i64(INT64_MIN)}, "-9223372036854775808"},
        {"%llu|%jx", {i64(-1), i64(-1)}, "18446744073709551615|ffffffffffffffff"},
        {"%zu|%td", {i64(5), i64(-5)}, "5|-5"},
        // c, s and p ignore the length modifier; c and s ignore width and flags.
        {"%c|%5c|%-hc|%c", {i32('A'), i32('B'), i32('C'), i32(0x141)}, "A|B|C|A"},
        {"%s|%10s|%-10s|%lls", {ptr("hello"), ptr("ab"), ptr("cd"), ptr("x")}, "hello|ab|cd|x"},
        {"%.3s", {ptr(ten_bytes)}, "abc"},
        {"%.0s", {ptr(ten_bytes)}, "abcdefghij"},
        {"%.4s", {ptr(with_zero)}, bytes(with_zero, 4)},
        {"[%s]", {ptr(nullptr)}, "[]"},
        {"%p", {ptr(reinterpret_cast<const void*>(0xABCDEF))}, "0000000000ABCDEF"},
        {"%p", {ptr(nullptr)}, "0000000000000000"},
        {"%20p|%+p", {ptr(reinterpret_cast<const void*>(0x12)), ptr(reinterpret_cast<const void*>(0x12))},
         "    0000000000000012|+0000000000000012"},
        {"%.2p", {ptr(reinterpret_cast<const void*>(0x1))}, "0000000000000001.00"},
        // Conversions that print nothing and take no argument.
        {"%o|%d", {i32(9)}, "|9"},
        {"%e%E%g%G%a%A%n%q%d", {i32(5)}, "5"},
        {"%5o|%Lo|%-e", {}, "||"},
        {"The service '%1' stop failed!\n", {ptr("name")}, "The service ' stop failed!\n", whole_text, 0},
        {"%*q%d", {i32(3), i32(7)}, "7"},
        {"%LLd", {}, "d"},
        // Formats that end inside a conversion: not malformed, nothing fetched.
        {"abc%", {}, "abc"},
        {"%-", {}, ""},
        {"%*", {}, ""},
        {"%.", {}, ""},
        {"%5.", {}, ""},
        {"%.*", {}, ""},
        {"%hh|%ll|%L", {}, ""},
        {"x%ll", {}, "x"},
        // Malformed: minus the offset where the walk stopped; earlier text stays.
        {"%5", {}, "", -2},
        {"ab%5", {}, "ab", -4},
        {"%.5", {}, "", -3},
        {"%-5", {}, "", -3},
        {"%h", {}, "", -2},
        {"%l", {}, "", -2},
        {"%Ld", {i32(5)}, "", -2, 0},
        {"x%Lx", {i32(5)}, "x", -3, 0},
        {"%hf|%hhf|%llf|%jf|%zF|%tf", {f64(1)}, "", -2, 0},
        {"%d %hhf", {i32(1)}, "1 ", -6, 1},
        {"%zF", {}, "", -2},
        // The hex option, for c and s only.
        {"%c", {i32(0x01)}, "\x01(1)", whole_text, every_arg, true},
        {"%c", {i32(0xFF)}, "\xff(-1)", whole_text, every_arg, true},
        {"%c|%c|%c", {i32('A'), i32('\n'), i32(0x7F)}, "A|\n|\x7f(127)", whole_text, every_arg, true},
        {"%s", {ptr(with_control)}, "ab.(616201)", whole_text, every_arg, true},
        {"%s", {ptr("plain text\t\r\n")}, "plain text\t\r\n", whole_text, every_arg, true},
        {"%.3s", {ptr(mixed_bytes)}, "..z(00FF7A)", whole_text, every_arg, true},
        {"%s", {ptr(with_control)}, "ab\x01"},
        {"%d|%x", {i32(5), i32(255)}, "5|ff", whole_text, every_arg, true},
    };
    return cases;
}

std::string describe(const format_case& c) {
    return std::string("format \"") + c.format + "\"" + (c.hex ? " with the hex option" : "");
}

TEST(LogFormat, TableOfCases) {
    for (const format_case& c : format_cases()) {
        SCOPED_TRACE(describe(c));
        // The buffer starts filled with 'Z' so the test can see that nothing, not even a
        // terminating zero, is written after output that ends well before the limit.
        std::string buffer(4096, 'Z');
        arg_list args(c.args);
        std::size_t stored = 0;
        // stored gets the number of bytes written, kept apart from the result, which is negative
        // for a malformed format.
        const int result = log_format(c.hex, buffer.data(), buffer.size(), c.format, args, &stored);

        const int expected_result = c.result == whole_text ? static_cast<int>(c.expected.size()) : c.result;
        EXPECT_EQ(result, expected_result);
        ASSERT_EQ(stored, c.expected.size());
        EXPECT_EQ(buffer.substr(0, stored), c.expected);
        EXPECT_EQ(buffer[stored], 'Z') << "no terminating zero when the output ends before the limit";
        // used counts every fetch, so a format that takes one value too many or too few fails
        // here.
        EXPECT_EQ(args.used(), c.used == every_arg ? c.args.size() : static_cast<std::size_t>(c.used));
        // The message reads the first mismatch only when the check fails, that is, when the list
        // is not empty.
        EXPECT_TRUE(args.mismatches().empty()) << args.mismatches().front();

        // A fresh arg_list is needed because the first one has been read to its end; counting with
        // a null buffer must answer the same result.
        arg_list counted_args(c.args);
        EXPECT_EQ(log_format(c.hex, nullptr, 0, c.format, counted_args), expected_result)
            << "counting must agree with storing";
    }
}

// size is the limit passed to log_format; zero_stored says whether a zero byte must follow the
// stored text.
struct limit_case {
    const char* format;
    std::vector<arg> args;
    std::size_t size;
    std::string stored;  // bytes stored before the terminating zero
    int result;
    bool zero_stored;
    bool hex = false;
};

TEST(LogFormat, StoringNeverPassesTheLimit) {
    // With size 4, "abcdef" stores "abc" plus a zero and answers 3, the stored count and not the
    // full length 6; "ab" ends before the limit, so no zero is written; "abcdef%5" answers -8
    // although only "abc" fit, since the offset counts the whole format.
    const std::vector<limit_case> cases = {
        {"abcdef", {}, 4, "abc", 3, true},
        {"abc", {}, 4, "abc", 3, true},
        {"ab", {}, 4, "ab", 2, false},
        {"abc", {}, 1, "", 0, true},
        {"%d", {i32(123456)}, 4, "123", 3, true},
        {"%.2000000000d", {i32(7)}, 16, "7.0000000000000", 15, true},
        {"%s", {ptr(with_control)}, 6, "ab.(6", 5, true, true},
        {"abcdef%5", {}, 4, "abc", -8, true},
        {"%300d", {i32(1)}, 10, std::string(9, ' '), 9, true},
    };
    for (const limit_case& c : cases) {
        SCOPED_TRACE(std::string("format \"") + c.format + "\" size " + std::to_string(c.size));
        // 8 guard bytes past the limit must stay 'Z'.
        std::string buffer(c.size + 8, 'Z');
        arg_list args(c.args);
        EXPECT_EQ(log_format(c.hex, buffer.data(), c.size, c.format, args), c.result);
        EXPECT_EQ(buffer.substr(0, c.stored.size()), c.stored);
        EXPECT_EQ(buffer[c.stored.size()], c.zero_stored ? '\0' : 'Z');
        EXPECT_EQ(buffer.substr(c.size), std::string(8, 'Z')) << "nothing written past the limit";
    }
}

TEST(LogFormat, SizeZeroWithABufferStoresNothing) {
    std::string buffer(4, 'Z');
    arg_list args({});
    // Size 0 with a real buffer answers 0 and stores nothing, not even a zero.
    EXPECT_EQ(log_format(false, buffer.data(), 0, "abc", args), 0);
    EXPECT_EQ(buffer, "ZZZZ");
}

TEST(LogFormat, CountingOnlyCountsEveryCharacter) {
    struct count_case {
        const char* format;
        std::vector<arg> args;
        int count;
    };
    // Counting has no limit: "%.2000000000d" of 1 counts "1." plus 2,000,000,000 zeros,
    // 2,000,000,002 in all; two INT_MAX precisions together would pass INT_MAX, and the answer
    // stops at INT_MAX.
    const std::vector<count_case> cases = {
        {"abcdef", {}, 6},
        {"%d", {i32(12345)}, 5},
        {"%.1000d", {i32(1)}, 1002},
        {"%.2000000000d", {i32(1)}, 2000000002},
        {"%.2147483647d|%.2147483647d", {i32(1), i32(2)}, INT_MAX},
        {"ab%5", {}, -4},
    };
    for (const count_case& c : cases) {
        SCOPED_TRACE(c.format);
        arg_list args(c.args);
        EXPECT_EQ(log_format(false, nullptr, 0, c.format, args), c.count);
        arg_list sized_args(c.args);
        // A null buffer only counts, even when a nonzero size is passed.
        EXPECT_EQ(log_format(false, nullptr, 64, c.format, sized_args), c.count) << "a null buffer only counts";
    }
}

// Wraps the va_list in va_format_args so log_format reads each value as its conversion asks;
// va_end runs only after log_format is done with the list.
int format_variadic(char* out, std::size_t size, const char* format, ...) {
    va_list list;
    va_start(list, format);
    orin::logkit::va_format_args args(list);
    const int result = log_format(false, out, size, format, args);
    va_end(list);
    return result;
}

TEST(LogFormat, ReadsAVariableArgumentListByTheConversionsTypes) {
    char buffer[256] = {};
    const signed char small = -3;
    const short middle = -300;
    const long long wide = INT64_MIN;
    // The length modifiers pick how much each value is read as: %hhd narrows to -3, %lld reads all
    // 64 bits, and "%.1f" of 2.75 gives "2.7", cutting digits as the table's 0.99 to "0.9" also
    // shows.
    const int written = format_variadic(buffer, sizeof buffer, "%hhd %hd %lld %s %.1f %p %c %llx|", small, middle,
                                        wide, "txt", 2.75, reinterpret_cast<void*>(0xBEEF), 'q',
                                        static_cast<unsigned long long>(UINT64_MAX));
    const std::string expected = "-3 -300 -9223372036854775808 txt 2.7 000000000000BEEF q ffffffffffffffff|";
    EXPECT_EQ(std::string(buffer), expected);
    EXPECT_EQ(written, static_cast<int>(expected.size()));
}

// Random formats built from the characters that steer the walk, on buffers
// with guard bytes behind the limit. Digit runs stay short so that a string
// precision never asks for more bytes than the argument holds.
class lenient_args final : public orin::logkit::format_args {
public:
    // Never fails a fetch: ints fall in -20 to 179, 64-bit values are raw generator output,
    // doubles are a random 64-bit value over 1000, and every pointer is the same text.
    explicit lenient_args(std::mt19937_64& rng) : rng_(rng) {}
    std::int32_t next_int() override { return static_cast<std::int32_t>(rng_() % 200) - 20; }
    std::int64_t next_int64() override { return static_cast<std::int64_t>(rng_()); }
    double next_double() override { return static_cast<double>(static_cast<std::int64_t>(rng_())) / 1000.0; }
    const void* next_pointer() override { return text_; }

private:
    std::mt19937_64& rng_;
    // Two-digit precisions stay below 100 bytes, which this text exceeds; the array is 256 bytes,
    // zero-filled past the text.
    const char text_[256] = "text\x01\x7f\xff with a few bytes of every kind, long enough for any precision of "
                            "two digits and then some more bytes to spare";
};

std::string random_format(std::mt19937_64& rng) {
    // '%' appears several times so conversions start often, and the last two bytes are a control
    // byte and a byte above 0x7f.
    static const std::string alphabet = "%%%%-+ #0*.123456789hlLzjtdiuxXbfFcspoegnq%a\x01\xff";
    std::string format;
    const std::size_t length = rng() % 24;
    int digit_run = 0;
    while (format.size() < length) {
        const char c = alphabet[rng() % alphabet.size()];
        const bool digit = c >= '0' && c <= '9';
        // A third digit in a row is skipped, keeping digit runs at two.
        if (digit && digit_run == 2) continue;
        digit_run = digit ? digit_run + 1 : 0;
        format.push_back(c);
    }
    return format;
}

TEST(LogFormat, RandomFormatsNeverWritePastTheLimit) {
    std::mt19937_64 rng(vyr_test::default_seed);
    SCOPED_TRACE("seed " + std::to_string(vyr_test::default_seed));
    for (int round = 0; round < 20000; ++round) {
        const std::string format = random_format(rng);
        // Sizes run from 0 to 23, with 16 guard bytes after the limit.
        const std::size_t size = rng() % 24;
        std::string buffer(size + 16, 'Z');
        // Both argument sources are seeded alike, so the storing and counting runs read the same
        // values.
        const std::uint64_t args_seed = rng();
        std::mt19937_64 args_rng(args_seed);
        lenient_args args(args_rng);
        const bool hex = rng() % 2 == 0;
        std::size_t stored = 0;
        const int result = log_format(hex, buffer.data(), size, format.c_str(), args, &stored);

        std::mt19937_64 count_rng(args_seed);
        lenient_args count_args(count_rng);
        std::size_t counted = 0;
        const int count_result = log_format(hex, nullptr, 0, format.c_str(), count_args, &counted);

        ASSERT_EQ(buffer.substr(size), std::string(16, 'Z')) << "round " << round << " format " << format;
        // At most size - 1 bytes are stored, leaving room for the zero; with size 0 nothing is
        // stored.
        ASSERT_LE(stored, size == 0 ? 0 : size - 1) << "round " << round << " format " << format;
        // Both modes must agree on whether the format is malformed.
        ASSERT_EQ(result < 0, count_result < 0) << "round " << round << " format " << format;
        if (result >= 0) {
            ASSERT_EQ(static_cast<std::size_t>(result), stored);
        }
        if (size > 0) {
            // Storing keeps exactly min(counted, size - 1) bytes; for example 10 counted into size
            // 4 stores 3.
            ASSERT_EQ(stored, std::min(counted, size - 1)) << "round " << round << " format " << format;
        }
    }
}

}  // namespace
