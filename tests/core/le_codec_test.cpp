/*
 * Checks the little-endian codec. The put_* functions append fixed-width integers, floats and raw
 * bytes to a byte_buffer. A byte_reader walks a buffer from the front with get_* calls that return
 * false rather than read past the end. The tests write values and read them back in the same
 * order, pin the exact byte layout, and check that a refused read leaves both the output variable
 * and the reader's position untouched.
 */
#include "core/le_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using orin::byte_buffer;
using orin::byte_reader;

// 0, 1, every power of two +-1 that fits, and the maximum of the width.
template <typename T>
std::vector<T> boundaries() {
    // For std::uint16_t this gives 3 fixed values plus 3 for each bit from 1 to 15, 48 in all; bit
    // 1 repeats the value 1 as p - 1, which does no harm to a round trip.
    std::vector<T> out = {0, 1, std::numeric_limits<T>::max()};
    for (int bit = 1; bit < std::numeric_limits<T>::digits; ++bit) {
        // For types narrower than int the shift runs in int, so the cast brings the result back to
        // T; at bit 15 of uint16_t, 1 << 15 is 32768, which still fits.
        const T p = static_cast<T>(T{1} << bit);
        out.push_back(static_cast<T>(p - 1));
        out.push_back(p);
        out.push_back(static_cast<T>(p + 1));
    }
    return out;
}

TEST(LeCodec, IntegersRoundTripAtBoundaries) {
    byte_buffer buf;
    const auto v16 = boundaries<std::uint16_t>();
    const auto v32 = boundaries<std::uint32_t>();
    const auto v64 = boundaries<std::uint64_t>();
    for (auto v : v16) orin::put_u16(buf, v);
    for (auto v : v32) orin::put_u32(buf, v);
    for (auto v : v64) orin::put_u64(buf, v);
    for (int v = 0; v < 256; ++v) orin::put_u8(buf, static_cast<std::uint8_t>(v));
    // Every value is written at its own width with no padding or tags: 48 * 2 + 96 * 4 + 192 * 8 +
    // 256 = 2272 bytes.
    ASSERT_EQ(buf.size(), v16.size() * 2 + v32.size() * 4 + v64.size() * 8 + 256);

    // The reads must follow the write order exactly, since nothing in the buffer marks where one
    // width ends and the next begins.
    byte_reader r(buf);
    for (auto v : v16) {
        std::uint16_t got = 0;
        ASSERT_TRUE(r.get_u16(got));
        EXPECT_EQ(got, v);
    }
    for (auto v : v32) {
        std::uint32_t got = 0;
        ASSERT_TRUE(r.get_u32(got));
        EXPECT_EQ(got, v);
    }
    for (auto v : v64) {
        std::uint64_t got = 0;
        ASSERT_TRUE(r.get_u64(got));
        EXPECT_EQ(got, v);
    }
    for (int v = 0; v < 256; ++v) {
        std::uint8_t got = 0;
        ASSERT_TRUE(r.get_u8(got));
        EXPECT_EQ(got, v);
    }
    // at_end confirms the reads consumed the buffer exactly, with no byte left over.
    EXPECT_TRUE(r.at_end());
}

TEST(LeCodec, FloatsKeepTheirBitPatterns) {
    const double doubles[] = {0.0, -0.0, 1.5, -2.25, std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::quiet_NaN()};
    const float floats[] = {0.0f, -0.0f, 3.5f, -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::lowest()};
    byte_buffer buf;
    for (double d : doubles) orin::put_f64(buf, d);
    for (float f : floats) orin::put_f32(buf, f);
    byte_reader r(buf);
    for (double d : doubles) {
        double got = 1;
        ASSERT_TRUE(r.get_f64(got));
        // Comparing bit patterns instead of values is what lets NaN (unequal to itself) and -0.0
        // (equal to 0.0) be checked at all; got starts at 1 so a read that wrote nothing cannot
        // pass for 0.0.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(d));
    }
    for (float f : floats) {
        float got = 1;
        ASSERT_TRUE(r.get_f32(got));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(f));
    }
    EXPECT_TRUE(r.at_end());
}

TEST(LeCodec, PinnedBytes) {
    byte_buffer buf;
    orin::put_u8(buf, 0xab);
    orin::put_u16(buf, 0x0102);
    orin::put_u32(buf, 0x03040506u);
    orin::put_u64(buf, 0x0708090a0b0c0d0eull);
    orin::put_f64(buf, 1.0);
    orin::put_f32(buf, -2.0f);
    orin::put_bytes(buf, "xy", 2);
    // Each integer appears lowest byte first, so 0x0102 becomes 0x02, 0x01; the floats follow as
    // the bytes of their bit patterns, and put_bytes copies its bytes unchanged.
    const byte_buffer expected = {0xab, 0x02, 0x01, 0x06, 0x05, 0x04, 0x03, 0x0e, 0x0d, 0x0c, 0x0b, 0x0a,
                                  0x09, 0x08, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xf0, 0x3f,
                                  0x00, 0x00, 0x00, 0xc0, 'x',  'y'};
    EXPECT_EQ(buf, expected);

    std::uint8_t cell[8] = {};
    // encode_u64 and the decode_* functions work on a raw array without a buffer; the narrower
    // decodes read only the low bytes at the start, so 0x8877665544332211 yields 0x44332211 and
    // 0x2211.
    orin::encode_u64(cell, 0x8877665544332211ull);
    EXPECT_EQ(cell[0], 0x11);
    EXPECT_EQ(cell[7], 0x88);
    EXPECT_EQ(orin::decode_u64(cell), 0x8877665544332211ull);
    EXPECT_EQ(orin::decode_u32(cell), 0x44332211u);
    EXPECT_EQ(orin::decode_u16(cell), 0x2211u);
}

// Every prefix shorter than a field is refused and consumes nothing.
TEST(LeCodec, TruncatedPrefixesAreRefused) {
    byte_buffer full;
    orin::put_u64(full, 0x0102030405060708ull);
    for (std::size_t n = 0; n < full.size(); ++n) {
        SCOPED_TRACE(n);
        // The reader sees only the first n of the 8 written bytes, so every field wider than n is
        // cut off.
        byte_reader r(full.data(), n);
        std::uint64_t v64 = 7;
        std::uint32_t v32 = 7;
        std::uint16_t v16 = 7;
        std::uint8_t v8 = 7;
        double d = 7;
        float f = 7;
        EXPECT_FALSE(r.get_u64(v64));
        EXPECT_FALSE(r.get_f64(d));
        // The two refused 8-byte reads above must have left the cursor at 0, or this 4-byte read
        // would fail for n from 4 to 7.
        EXPECT_EQ(r.get_u32(v32), n >= 4);
        if (n < 4) {
            EXPECT_EQ(v32, 7u);
            // A fresh reader is needed because a successful get_u32 moves the cursor; the same
            // holds for the 2- and 1-byte checks below.
            byte_reader again(full.data(), n);
            EXPECT_FALSE(again.get_f32(f));
            EXPECT_EQ(f, 7.0f);
        }
        EXPECT_EQ(v64, 7u);
        EXPECT_EQ(d, 7.0);
        byte_reader small(full.data(), n);
        EXPECT_EQ(small.get_u16(v16), n >= 2);
        byte_reader tiny(full.data(), n);
        EXPECT_EQ(tiny.get_u8(v8), n >= 1);
    }
}

TEST(LeCodec, HostileLengthIsRefusedWithoutMovingTheCursor) {
    const std::uint8_t bytes[] = {1, 2, 3, 4, 5};
    byte_reader r(bytes, sizeof bytes);
    std::uint8_t first = 0;
    ASSERT_TRUE(r.get_u8(first));
    std::span<const std::uint8_t> view;
    // Only 4 bytes remain after the first, so a length of 5 is refused, and so is the largest
    // 64-bit length.
    EXPECT_FALSE(r.get_bytes(5, view));
    EXPECT_FALSE(r.get_bytes(std::numeric_limits<std::uint64_t>::max(), view));
    EXPECT_EQ(r.position(), 1u);
    ASSERT_TRUE(r.get_bytes(4, view));
    EXPECT_EQ(view.size(), 4u);
    EXPECT_EQ(view[0], 2);
    EXPECT_TRUE(r.at_end());
    // A zero-length read at the end succeeds and gives an empty view.
    ASSERT_TRUE(r.get_bytes(0, view));
    EXPECT_TRUE(view.empty());
}

}  // namespace
