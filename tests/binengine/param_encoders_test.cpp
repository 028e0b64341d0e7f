/*
 * Checks encode_param, which turns the text of one parameter into a field (a two-byte
 * little-endian length, then the value's bytes) appended to an output string. Each fixed-width
 * type keeps the low bytes of what it parses. Numbers, dates and times read only as far as their
 * text parses. A refusal leaves the output as it was.
 */
#include "binengine/param_encoders.h"

#include <gtest/gtest.h>

#include <string>

#include "binengine/code_tables.h"
#include "codec_test_util.h"

namespace {

using namespace orin::db::nosql;
using binengine_test::compact;
using binengine_test::hex_of;

// One table row: the type code given to encode_param, the parameter text and the field it must
// append.
struct param_case {
    type_code type;
    const char* text;
    const char* field;  // expected field, spaced hex
};

// Worked row: i16 "-2" is 0xfffe, written little-endian as "feff" after the length 0x0002. In the
// first date row, "e507" is 0x07e5 = 2021, then month 02 and day 0x1e = 30. In the first time row,
// ".5" becomes the four bytes 0x1dcd6500 = 500000000, the fraction in nanoseconds.
const param_case param_cases[] = {
    {type_code::i08, "7", "0100 07"},
    {type_code::i08, "-1", "0100 ff"},
    {type_code::i08, "300", "0100 2c"},  // low byte, no range check
    {type_code::u08, "0x1FF", "0100 ff"},
    {type_code::u08, "", "0100 00"},
    {type_code::i16, "-2", "0200 feff"},
    {type_code::u16, "65536", "0200 0000"},
    {type_code::i32, "7", "0400 07000000"},
    {type_code::i32, "12abc", "0400 0c000000"},
    {type_code::u32, "-5", "0400 00000000"},  // no minus sign for unsigned
    {type_code::i64, "-2", "0800 feffffffffffffff"},
    {type_code::u64, "0x0102030405060708", "0800 0807060504030201"},
    {type_code::float32, "1.5", "0400 0000c03f"},
    {type_code::float32, "abc", "0400 00000000"},
    {type_code::float64, "-0.0", "0800 0000000000000080"},
    {type_code::float64, "2.5e1x", "0800 0000000000003940"},
    {type_code::string, "", "0000"},
    {type_code::string, "ab c", "0400 61622063"},
    {type_code::date, "2021-02-30", "0400 e507 02 1e"},  // digits kept though invalid
    {type_code::date, "2021-01-02xyz", "0400 e507 01 02"},
    {type_code::date, "tomorrow", "0400 e407 0a 10"},  // the preset 2020-10-16
    {type_code::time, "01:02:03.5", "0700 01 02 03 0065cd1d"},
    {type_code::time, "25:61:00", "0700 19 3d 00 00000000"},
    {type_code::time, "noon", "0700 11 22 24 00000000"},  // the preset 17:34:36
    {type_code::datetime, "2021-01-02", "0b00 00000000 00000000000000"},
    {type_code::datetime, "2021-01-02T03:04:05.25", "0b00 e5070102 030405 80b2e60e"},
    {type_code::datetime, "2021-02-30 03:04:05", "0b00 e507021e 000000 00000000"},
    {type_code::datetime, "2021-01-02 xx", "0b00 e5070102 000000 00000000"},
    {type_code::datetime, "not a date at all", "0b00 00000000 000000 00000000"},
};

// Every row goes through one loop. The trace names the type and text, so a failing row can be told
// apart from the others.
TEST(EncodeParam, FieldOfEveryType) {
    for (const param_case& c : param_cases) {
        SCOPED_TRACE(std::string(type_name(c.type)) + " \"" + c.text + "\"");
        // Seeding out with "x" (hex 78) shows that the field is appended after existing bytes and
        // does not replace them.
        std::string out = "x";
        ASSERT_TRUE(encode_param(static_cast<std::uint8_t>(c.type), c.text, out));
        EXPECT_EQ(hex_of(out), "78" + compact(c.field));
    }
}

// The view's end must bound parsing, even though the characters after it in the backing string are
// valid digits and a date.
TEST(EncodeParam, ReadsOnlyTheTextItIsGiven) {
    const std::string line = "12345 2021-01-02";
    std::string out;
    // The view "12" is encoded as 12 (0x0c). If the parser read on to "12345", the value would
    // differ.
    ASSERT_TRUE(encode_param(static_cast<std::uint8_t>(type_code::i32), std::string_view(line).substr(0, 2), out));
    // The view "2021-01-02" is a date with no time, so the datetime field comes out all zero, as
    // in the table.
    ASSERT_TRUE(encode_param(static_cast<std::uint8_t>(type_code::datetime), std::string_view(line).substr(6), out));
    // Both fields sit in one string, in call order, which again shows that calls append.
    EXPECT_EQ(hex_of(out), compact("0400 0c000000 0b00 0000000000000000000000"));
}

// After any refusal, out must be unchanged, whatever bytes came before.
TEST(EncodeParam, RefusesUnknownTypesAndOverlongStrings) {
    std::string out = "keep";
    // A code such as 14 or 255 names no type, so it is refused before the text is read.
    EXPECT_FALSE(encode_param(14, "1", out));
    EXPECT_FALSE(encode_param(255, "1", out));
    // 65536 bytes cannot fit the two-byte length, whose maximum is 0xffff.
    EXPECT_FALSE(encode_param(static_cast<std::uint8_t>(type_code::string), std::string(65536, 'a'), out));
    EXPECT_EQ(out, "keep");

    // 65535 is the longest string accepted: the length is exactly 0xffff.
    ASSERT_TRUE(encode_param(static_cast<std::uint8_t>(type_code::string), std::string(65535, 'a'), out));
    // The four bytes of "keep", the two length bytes, then the string itself.
    ASSERT_EQ(out.size(), 4u + 2u + 65535u);
    // Bytes 4 to 6 are the length 0xffff, little-endian "ffff", followed by the first 'a' (0x61).
    EXPECT_EQ(hex_of(out.substr(4, 3)), "ffff61");
}

}  // namespace
