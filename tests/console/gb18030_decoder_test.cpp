/*
 * Checks the GB18030 console decoding at three levels: gb18030_decoder takes one sequence from a
 * byte range and answers the bytes it used (1, 2 or 4) or gb18030_invalid, convert_gb18030_line
 * turns a whole line into UTF-8 and reports the bytes decoded before a failure, and put_utf8
 * appends one code point. Table tests pin single sequences and their edges; loop tests walk every
 * two-byte pair and every four-byte sequence to check counts and order.
 */
#include "console/gb18030_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using orin::console::convert_gb18030_line;
using orin::console::gb18030_decoder;
using orin::console::gb18030_invalid;

struct decode_case {
    const char* label;
    std::vector<unsigned char> bytes;
    int consumed;
    std::uint32_t code_point;
};

// Failing entries expect code point 0, so the decoder must clear its output on failure. The FE7E
// and FE80 entries are one apart, so trail byte 0x7F takes no code point. In four-byte sequences
// the last byte runs 0x30 to 0x39 and carries into the third: 81 39 EE 39 then 81 39 EF 30 give
// consecutive code points.
const decode_case decode_cases[] = {
    {"ascii letter", {'A'}, 1, 'A'},
    {"ascii tilde", {0x7E}, 1, 0x7E},
    {"ascii control", {0x01}, 1, 0x01},
    {"zero byte", {0x00}, gb18030_invalid, 0},
    {"lone 0x80", {0x80}, gb18030_invalid, 0},
    {"lone 0xFF", {0xFF}, gb18030_invalid, 0},
    {"first pair", {0x81, 0x40}, 2, 0x4E02},
    {"ideographic space", {0xA1, 0xA1}, 2, 0x3000},
    {"ideographic comma", {0xA1, 0xA2}, 2, 0x3001},
    {"fullwidth bang", {0xA3, 0xA1}, 2, 0xFF01},
    {"fullwidth zero", {0xA3, 0xB0}, 2, 0xFF10},
    {"a acute", {0xA8, 0xA2}, 2, 0x00E1},
    {"ah", {0xB0, 0xA1}, 2, 0x554A},
    {"middle", {0xD6, 0xD0}, 2, 0x4E2D},
    {"user area start", {0xAA, 0xA1}, 2, 0xE000},
    {"user area A140", {0xA1, 0x40}, 2, 0xE4C6},
    {"user area FEA1", {0xFE, 0xA1}, 2, 0xE468},
    {"last pair", {0xFE, 0xFE}, 2, 0xE4C5},
    {"override A1A4", {0xA1, 0xA4}, 2, 0x30FB},
    {"override A2E3", {0xA2, 0xE3}, 2, 0xE76C},
    {"override A8BC", {0xA8, 0xBC}, 2, 0xE7C7},
    {"override A8BF", {0xA8, 0xBF}, 2, 0xE7C8},
    {"override A989", {0xA9, 0x89}, 2, 0xE7E7},
    {"override A995", {0xA9, 0x95}, 2, 0xE7F3},
    {"override FE50", {0xFE, 0x50}, 2, 0xE815},
    {"override FE7E", {0xFE, 0x7E}, 2, 0xE815 + 0x2E},
    {"override FE80 after the gap", {0xFE, 0x80}, 2, 0xE815 + 0x2F},
    {"override FEA0", {0xFE, 0xA0}, 2, 0xE864},
    {"A9C9 has no character", {0xA9, 0xC9}, gb18030_invalid, 0},
    {"trail 0x7F", {0xB0, 0x7F}, gb18030_invalid, 0},
    {"trail 0xFF", {0xB0, 0xFF}, gb18030_invalid, 0},
    {"trail 0x3A", {0xB0, 0x3A}, gb18030_invalid, 0},
    {"lead cut by the end", {0xB0}, gb18030_invalid, 0},
    {"lead then zero", {0xB0, 0x00}, gb18030_invalid, 0},
    {"four bytes, first of run one", {0x81, 0x39, 0xEE, 0x39}, 4, 0x3400},
    {"four bytes, second of run one", {0x81, 0x39, 0xEF, 0x30}, 4, 0x3401},
    {"four bytes, last of run one", {0x82, 0x35, 0x87, 0x38}, 4, 0x4DB5},
    {"four bytes, before run one", {0x81, 0x39, 0xEE, 0x38}, gb18030_invalid, 0},
    {"four bytes, after run one", {0x82, 0x35, 0x87, 0x39}, gb18030_invalid, 0},
    {"four bytes, first of run two", {0x95, 0x32, 0x82, 0x36}, 4, 0x20000},
    {"four bytes, last of run two", {0x98, 0x35, 0xF3, 0x36}, 4, 0x2A6D6},
    {"four bytes, after run two", {0x98, 0x35, 0xF3, 0x37}, gb18030_invalid, 0},
    {"four bytes, outside both runs", {0x81, 0x30, 0x81, 0x30}, gb18030_invalid, 0},
    {"four bytes, supplementary plane start", {0x90, 0x30, 0x81, 0x30}, gb18030_invalid, 0},
    {"four bytes, bad third byte", {0x81, 0x39, 0x7F, 0x39}, gb18030_invalid, 0},
    {"four bytes, bad fourth byte", {0x81, 0x39, 0xEE, 0x41}, gb18030_invalid, 0},
    {"four bytes cut after two", {0x81, 0x39}, gb18030_invalid, 0},
    {"four bytes cut after three", {0x81, 0x39, 0xEE}, gb18030_invalid, 0},
};

TEST(Gb18030Decoder, DecodesTheTableOfSequences) {
    for (const decode_case& c : decode_cases) {
        SCOPED_TRACE(c.label);
        // Seeded with a value no case expects, so every call must write code_point.
        std::uint32_t code_point = 12345;
        EXPECT_EQ(gb18030_decoder(c.bytes.data(), c.bytes.size(), code_point), c.consumed);
        EXPECT_EQ(code_point, c.code_point);
    }
}

TEST(Gb18030Decoder, ReadsNothingPastTheGivenRange) {
    // A valid pair whose trail byte lies just past the range is cut, not read.
    const unsigned char bytes[2] = {0xD6, 0xD0};
    std::uint32_t code_point = 0;
    // With size 1 the decoder must stop at the lead byte even though a valid trail sits in memory
    // after it.
    EXPECT_EQ(gb18030_decoder(bytes, 1, code_point), gb18030_invalid);
    EXPECT_EQ(gb18030_decoder(bytes, 0, code_point), gb18030_invalid);
}

TEST(Gb18030Decoder, EveryValidPairButOneHasACharacter) {
    int with_character = 0;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F) continue;
            const unsigned char bytes[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
            std::uint32_t code_point = 0;
            if (gb18030_decoder(bytes, 2, code_point) == 2) ++with_character;
        }
    }
    // 126 lead bytes (0x81 to 0xFE) times 190 trail bytes (0x40 to 0xFE without 0x7F) is 23940
    // pairs; 23939 leaves exactly one without a character, A9C9 from the table.
    EXPECT_EQ(with_character, 23939);
}

TEST(Gb18030Decoder, FourByteRunsHoldExactlyTheirCodePointsInOrder) {
    std::vector<std::uint32_t> decoded;
    // Walks all 126 × 10 × 126 × 10 = 1587600 four-byte sequences in byte order.
    for (unsigned b0 = 0x81; b0 <= 0xFE; ++b0)
        for (unsigned b1 = 0x30; b1 <= 0x39; ++b1)
            for (unsigned b2 = 0x81; b2 <= 0xFE; ++b2)
                for (unsigned b3 = 0x30; b3 <= 0x39; ++b3) {
                    const unsigned char bytes[4] = {static_cast<unsigned char>(b0), static_cast<unsigned char>(b1),
                                                    static_cast<unsigned char>(b2), static_cast<unsigned char>(b3)};
                    std::uint32_t code_point = 0;
                    if (gb18030_decoder(bytes, 4, code_point) == 4) decoded.push_back(code_point);
                }
    // Run two spans 0x20000 to 0x2A6D6, which is 42711 code points with no gap; run one yields
    // 6530, fewer than its span, and the four left_out values are among those it skips.
    ASSERT_EQ(decoded.size(), 6530u + 42711u);
    // Strictly increasing values show that no code point repeats and that decoded order follows
    // byte order.
    for (std::size_t i = 1; i < decoded.size(); ++i) ASSERT_LT(decoded[i - 1], decoded[i]) << "at " << i;
    const std::uint32_t left_out[] = {0x3447, 0x4C9F, 0x4D19, 0x4DAE};
    for (std::uint32_t cp : left_out) {
        for (std::uint32_t got : decoded) ASSERT_NE(got, cp) << std::hex << cp;
    }
    // Index 6529 is the last of run one and 6530 the first of run two.
    EXPECT_EQ(decoded[6529], 0x4DB5u);
    EXPECT_EQ(decoded[6530], 0x20000u);
    EXPECT_EQ(decoded.back(), 0x2A6D6u);
}

struct line_case {
    const char* label;
    std::string gb18030;
    bool ok;
    std::string utf8;
    // Input bytes decoded before the failing character; 0 whenever the line converts.
    std::size_t decoded_before_failure;
};

// On failure utf8 is expected empty rather than partly converted; the A9C9 case fails after the
// two bytes of the pair before it.
const line_case line_cases[] = {
    {"plain ascii passes unchanged", "get m1 all", true, "get m1 all", 0},
    {"empty line", "", true, "", 0},
    {"middle", "\xD6\xD0", true, "\xE4\xB8\xAD", 0},
    {"ah", "\xB0\xA1", true, "\xE5\x95\x8A", 0},
    {"run one start", "\x81\x39\xEE\x39", true, "\xE3\x90\x80", 0},
    {"run two start", "\x95\x32\x82\x36", true, "\xF0\xA0\x80\x80", 0},
    {"a acute is two utf-8 bytes", "\xA8\xA2", true, "\xC3\xA1", 0},
    {"mixed command", "ins m \"\xD6\xD0\xCE\xC4\"", true, "ins m \"\xE4\xB8\xAD\xE6\x96\x87\"", 0},
    {"failure at the first character", "\x80" "abc", false, "", 0},
    {"failure after two ascii characters", "ab\xFF", false, "", 2},
    {"lead byte at the end", "ab\xD6", false, "", 2},
    {"failure after a pair", "\xD6\xD0\xA9\xC9", false, "", 2},
    {"zero byte inside the line", std::string("ab\0cd", 5), false, "", 2},
};

TEST(Gb18030Line, ConvertsOrReportsTheBytesBeforeTheFailure) {
    for (const line_case& c : line_cases) {
        SCOPED_TRACE(c.label);
        // Both outputs are seeded so the call must overwrite them on success and failure alike.
        std::string utf8 = "left over";
        std::size_t decoded = 99;
        EXPECT_EQ(convert_gb18030_line(c.gb18030.data(), c.gb18030.size(), utf8, decoded), c.ok);
        EXPECT_EQ(utf8, c.utf8);
        EXPECT_EQ(decoded, c.decoded_before_failure);
    }
}

TEST(Utf8Writer, WritesEachLengthAndRefusesBeyondUnicode) {
    struct utf8_case {
        std::uint32_t code_point;
        const char* bytes;
    };
    // Each neighbouring pair is the last value of one UTF-8 length and the first of the next, up
    // to 0x10FFFF.
    const utf8_case cases[] = {
        {0x7F, "\x7F"},         {0x80, "\xC2\x80"},         {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"}, {0xFFFF, "\xEF\xBF\xBF"},  {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const utf8_case& c : cases) {
        SCOPED_TRACE(c.code_point);
        std::string out;
        EXPECT_TRUE(orin::console::put_utf8(out, c.code_point));
        EXPECT_EQ(out, c.bytes);
    }
    std::string out;
    // 0x110000 is one past the last Unicode code point; refusing it appends nothing.
    EXPECT_FALSE(orin::console::put_utf8(out, 0x110000));
    EXPECT_TRUE(out.empty());
}

}  // namespace
