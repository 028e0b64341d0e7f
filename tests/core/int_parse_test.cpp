#include "core/int_parse.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

namespace {

template <typename T>
struct row {
    std::string text;
    T value;
    std::uint64_t stop;
};

constexpr std::uint64_t u64_max = std::numeric_limits<std::uint64_t>::max();
constexpr std::int64_t i64_max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t i64_min = std::numeric_limits<std::int64_t>::min();

// Runs both forms of a parser over the rows: the NUL-terminated form and the
// bounded form given the text's full length must agree.
template <typename T, typename NulForm, typename BoundedForm>
void check_rows(const std::initializer_list<row<T>>& rows, NulForm nul_form, BoundedForm bounded_form) {
    for (const auto& r : rows) {
        SCOPED_TRACE("text \"" + r.text + "\"");
        std::uint64_t stop = 12345;
        EXPECT_EQ(nul_form(r.text.c_str(), &stop), r.value);
        EXPECT_EQ(stop, r.stop);
        stop = 12345;
        EXPECT_EQ(bounded_form(r.text.data(), r.text.size(), &stop), r.value);
        EXPECT_EQ(stop, r.stop);
        EXPECT_EQ(nul_form(r.text.c_str(), nullptr), r.value);
    }
}

TEST(IntParse, Unsigned64) {
    const std::string max = "18446744073709551615";
    const std::string max_plus_one = "18446744073709551616";
    check_rows<std::uint64_t>(
        {
            {"42", 42, 2},          {"+42", 42, 3},          {"0x2A", 42, 4},         {"0X2a", 42, 4},
            {"0b101010", 42, 8},    {"052", 42, 3},          {"09", 9, 2},            {"0b12", 4, 4},
            {"08", 8, 2},           {"0", 0, 1},             {"0x", 0, 2},            {"+", 0, 1},
            {"", 0, 0},             {"   ", 0, 3},           {"12 more", 12, 2},      {"12a", 12, 2},
            {"-5", 0, 0},           {"  -5", 0, 2},          {"\t\n\v\f\r 7", 7, 7},  {"+ 7", 0, 1},
            {"0xffffffffffffffff", u64_max, 18},             {max, u64_max, 20},
            {max_plus_one, u64_max, 20},                     {max + "9 tail", u64_max, 26},
            {"0x1ffffffffffffffff", u64_max, 19},            {"0xg", 0, 2},
            {"++1", 0, 1},          {"0b", 0, 2},            {"0b2", 2, 3},           {"1x", 1, 1},
        },
        [](const char* t, std::uint64_t* s) { return orin::str_to_u64(t, s); },
        [](const char* t, std::uint64_t n, std::uint64_t* s) { return orin::str_to_u64(t, n, s); });
}

TEST(IntParse, Signed64) {
    check_rows<std::int64_t>(
        {
            {"-5", -5, 2},
            {"42", 42, 2},
            {"-0x10", -16, 5},
            {"- 5", 0, 1},
            {"-", 0, 1},
            {"9223372036854775807", i64_max, 19},
            {"9223372036854775808", i64_max, 19},
            {"-9223372036854775808", i64_min, 20},
            {"-92233720368547758080", i64_min, 21},
            {"-9223372036854775809", i64_min, 20},
            {"--5", 0, 1},
            {"-0", 0, 2},
        },
        [](const char* t, std::uint64_t* s) { return orin::str_to_i64(t, s); },
        [](const char* t, std::uint64_t n, std::uint64_t* s) { return orin::str_to_i64(t, n, s); });
}

TEST(IntParse, Unsigned32) {
    check_rows<std::uint32_t>(
        {
            {"4294967295", 4294967295u, 10},
            {"4294967296", 4294967295u, 10},
            {"0xffffffff", 4294967295u, 10},
            {"-1", 0, 0},
            {"65536", 65536, 5},
        },
        [](const char* t, std::uint64_t* s) { return orin::str_to_u32(t, s); },
        [](const char* t, std::uint64_t n, std::uint64_t* s) { return orin::str_to_u32(t, n, s); });
}

TEST(IntParse, Signed32) {
    check_rows<std::int32_t>(
        {
            {"2147483647", 2147483647, 10},
            {"2147483648", 2147483647, 10},
            {"-2147483648", -2147483647 - 1, 11},
            {"-2147483649", -2147483647 - 1, 11},
            {"-0b11", -3, 5},
            {"017", 15, 3},
        },
        [](const char* t, std::uint64_t* s) { return orin::str_to_i32(t, s); },
        [](const char* t, std::uint64_t n, std::uint64_t* s) { return orin::str_to_i32(t, n, s); });
}

// Decimal digits are read eight at a time while eight remain: a byte that
// ends the number stops it at its own index wherever it falls in a word,
// also the bytes just below '0' and just above '9', a zero byte and a byte
// with its top bit set.
TEST(IntParse, DecimalDigitsStopAtTheFirstNonDigitInAnyWord) {
    const std::string digits = "1234567890123456789";
    for (const char stopper : {'/', ':', ' ', '\0', 'a', '\xB5'}) {
        // (A leading blank is skipped, not a stop.)
        for (std::size_t at = stopper == ' ' ? 1 : 0; at < digits.size(); ++at) {
            std::string text = digits;
            text[at] = stopper;
            SCOPED_TRACE("stopper " + std::to_string(static_cast<unsigned char>(stopper)) + " at " +
                         std::to_string(at));
            const std::int64_t expected = at == 0 ? 0 : std::stoll(digits.substr(0, at));
            std::uint64_t stop = 0;
            EXPECT_EQ(orin::str_to_i64(text.data(), text.size(), &stop), expected);
            EXPECT_EQ(stop, at);
            EXPECT_EQ(orin::str_to_i64(("-" + text).data(), text.size() + 1, &stop), -expected);
            EXPECT_EQ(stop, at + 1);
        }
    }
    for (std::size_t length = 1; length <= digits.size(); ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        std::uint64_t stop = 0;
        EXPECT_EQ(orin::str_to_u64(digits.data(), length, &stop), std::stoull(digits.substr(0, length)));
        EXPECT_EQ(stop, length);
    }
}

// The bounded form reads nothing past its length: a token inside a longer
// command stops at its own end, as if the text ended there.
TEST(IntParse, BoundedFormStopsAtTheTokenEnd) {
    const char command[] = "123 456";
    std::uint64_t stop = 0;
    EXPECT_EQ(orin::str_to_u64(command, 3, &stop), 123u);
    EXPECT_EQ(stop, 3u);
    // Only the "0" belongs to the token, although an "x" follows it.
    EXPECT_EQ(orin::str_to_u64("0x1f", 1, &stop), 0u);
    EXPECT_EQ(stop, 1u);
    EXPECT_EQ(orin::str_to_u64("12", 0, &stop), 0u);
    EXPECT_EQ(stop, 0u);
    // A zero byte inside the bounded text is an ordinary non-digit.
    EXPECT_EQ(orin::str_to_i64(std::string("7\0" "8", 3).data(), 3, &stop), 7);
    EXPECT_EQ(stop, 1u);
    EXPECT_EQ(orin::str_to_u64(nullptr, 5, &stop), 0u);
    EXPECT_EQ(stop, 0u);
    EXPECT_EQ(orin::str_to_u64(nullptr, &stop), 0u);
    EXPECT_EQ(stop, 0u);
}

// An overflowing token passes the stop-index test only when nothing follows
// it in the text handed over.
TEST(IntParse, OverflowLeavesTheStopAtTheWholeLength) {
    const std::string text = "99999999999999999999999 5";
    std::uint64_t stop = 0;
    EXPECT_EQ(orin::str_to_u64(text.c_str(), &stop), u64_max);
    EXPECT_EQ(stop, text.size());
    EXPECT_NE(stop, 23u);
}

}  // namespace
