#include "core/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8, Decode) {
    const struct {
        std::string bytes;
        int length;
        std::uint32_t code;
    } rows[] = {
        {"A", 1, 0x41},
        {std::string(1, '\0'), 1, 0},
        {"\x7f", 1, 0x7f},
        {"\xc3\xa9", 2, 0xe9},
        {"\xc0\x80", 2, 0},                  // overlong, accepted by pattern
        {"\xe4\xb8\xad", 3, 0x4e2d},
        {"\xed\xa0\x80", 3, 0xd800},         // surrogate, accepted
        {"\xf0\x9f\x98\x80", 4, 0x1f600},
        {"\xf7\xbf\xbf\xbf", 4, 0x1fffff},
        {"\x80", -1, 0},
        {"\xbf", -1, 0},
        {"\xf8\x80\x80\x80", -1, 0},
        {"\xff", -1, 0},
        {"\xc3", -1, 0},                     // followed by the terminating zero
        {"\xe4\xb8", -1, 0},
        {"\xe4\x41\x80", -1, 0},
        {"\xf0\x9f\x98\x41", -1, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::PrintToString(r.bytes));
        std::uint32_t code = 12345;
        EXPECT_EQ(orin::utf8_decode(r.bytes.c_str(), code), r.length);
        EXPECT_EQ(code, r.code);
    }
}

// Reading stops at the first failing byte: a lead byte right before the end
// of a buffer is never followed past its terminator.
TEST(Utf8, StopsAtTheTerminator) {
    const char buffer[2] = {'\xf0', '\0'};
    std::uint32_t code = 1;
    EXPECT_EQ(orin::utf8_decode(buffer, code), -1);
    EXPECT_EQ(code, 0u);
}

}  // namespace
