/*
 * Tests text_convert functions that turn 64-bit values into xstr text, in hex with a 0x prefix or
 * in decimal, and that copy a counted run of bytes into an xstr.
 */
#include "core/text_convert.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextConvert, Hex) {
    const struct {
        std::uint64_t value;
        const char* text;
    } rows[] = {{0, "0x0"}, {1, "0x1"}, {255, "0xff"}, {256, "0x100"}, {0xdeadbeef, "0xdeadbeef"},
                {UINT64_MAX, "0xffffffffffffffff"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        const orin::xstr s = orin::u64_to_hex(r.value);
        EXPECT_EQ(s.view(), r.text);
        // The buffer is sized exactly one byte larger than the text, for example capacity 5 for
        // "0xff".
        EXPECT_EQ(s.capacity, s.size + 1);
    }
}

TEST(TextConvert, Decimal) {
    const struct {
        std::uint64_t value;
        const char* text;
    } rows[] = {{0, "0"}, {7, "7"}, {10, "10"}, {1048575, "1048575"}, {UINT64_MAX, "18446744073709551615"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(orin::u64_to_decimal(r.value).view(), r.text);
    }
}

TEST(TextConvert, TokenToXstring) {
    orin::xstr out;
    EXPECT_TRUE(orin::text_to_xstring("hello world", 5, out));
    EXPECT_EQ(out.view(), "hello");
    const auto capacity = out.capacity;
    const char* buffer = out.data;
    // A shorter text reuses the buffer already allocated.
    EXPECT_TRUE(orin::text_to_xstring("hey", 3, out));
    EXPECT_EQ(out.view(), "hey");
    EXPECT_EQ(out.data, buffer);  // reused
    EXPECT_EQ(out.capacity, capacity);
    // The length governs, so an embedded NUL is copied like any other byte.
    EXPECT_TRUE(orin::text_to_xstring(std::string("a\0b", 3).data(), 3, out));
    EXPECT_EQ(out.view(), std::string_view("a\0b", 3));
    // A null source yields an empty string and success, whatever the length.
    EXPECT_TRUE(orin::text_to_xstring(nullptr, 7, out));
    EXPECT_TRUE(out.is_empty());
}

TEST(TextConvert, TokenFromInsideTheTarget) {
    orin::xstr out;
    out.assign("abcdef");
    // The source lies inside the target's own buffer, and the result is still "cde".
    EXPECT_TRUE(orin::text_to_xstring(out.data + 2, 3, out));
    EXPECT_EQ(out.view(), "cde");
}

}  // namespace
