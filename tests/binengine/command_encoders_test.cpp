/*
 * Checks the binary command encoders byte for byte: each case encodes into a stale string once as
 * raw bytes and once as hex text, and both must equal its spaced hex. The cases show the record
 * layout: an operation byte, then for keyed commands an 8-byte little-endian vkey and a command
 * byte. Parameters follow as a 2-byte little-endian length and the value bytes, and a zero length
 * closes a list shorter than its maximum. Further tests cover the path length limit and refused
 * parameters.
 */
#include "binengine/command_encoders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "binengine/binary_command_format.h"
#include "codec_test_util.h"

namespace {

using namespace orin::db::nosql;
using binengine_test::compact;
using binengine_test::hex_of;

// Raw type codes for param_text, equal to the positions of i08, i32, u64 and string in the type
// code order.
constexpr std::uint8_t i08 = 0;
constexpr std::uint8_t i32 = 4;
constexpr std::uint8_t u64 = 7;
constexpr std::uint8_t str = 10;

struct record_case {
    const char* name;
    std::function<bool(bool hex, std::string& out)> encode;
    const char* record;  // spaced hex
};

const record_case record_cases[] = {
    {"clear", [](bool hex, std::string& out) { encode_clear(hex, out); return true; }, "08"},
    {"kvs of all", [](bool hex, std::string& out) { encode_kvs(5, true, hex, out); return true; }, "02"},
    {"kvs of vkey 5", [](bool hex, std::string& out) { encode_kvs(5, false, hex, out); return true; },
     "02 0500000000000000"},
    {"erase", [](bool hex, std::string& out) { encode_erase(0x0102030405060708, hex, out); return true; },
     "05 0807060504030201"},
    {"backup a.db", [](bool hex, std::string& out) { return encode_backup("a.db", hex, out); }, "07 0400 612e6462"},
    {"restore a.db", [](bool hex, std::string& out) { return encode_restore("a.db", hex, out); }, "06 0400 612e6462"},
    {"restore of an empty path", [](bool hex, std::string& out) { return encode_restore("", hex, out); }, "06 0000"},
    {"create map i32 string", [](bool hex, std::string& out) { encode_create(7, 4, 10, 0, hex, out); return true; },
     "09 07 04 0a 0000000000000000"},
    {"create hashmap with slots",
     [](bool hex, std::string& out) { encode_create(12, 7, 9, 1000, hex, out); return true; },
     "09 0c 07 09 e803000000000000"},
    {"get all, no parameter", [](bool hex, std::string& out) { return encode_get(0, 1, {}, {}, hex, out); },
     "00 0100000000000000 00 0000"},
    {"get eq i32 7", [](bool hex, std::string& out) { return encode_get(3, 1, {i32, "7"}, {}, hex, out); },
     "00 0100000000000000 03 0400 07000000 0000"},
    {"get range 1 3: full list, no closing field",
     [](bool hex, std::string& out) { return encode_get(26, 2, {u64, "1"}, {u64, "3"}, hex, out); },
     "00 0200000000000000 1a 0800 0100000000000000 0800 0300000000000000"},
    {"get with p2 but no p1 writes neither",
     [](bool hex, std::string& out) { return encode_get(26, 2, {u64, ""}, {u64, "3"}, hex, out); },
     "00 0200000000000000 1a 0000"},
    {"get cmd_type is one byte as given",
     [](bool hex, std::string& out) { return encode_get(200, 0, {}, {}, hex, out); }, "00 0000000000000000 c8 0000"},
    {"del val 7", [](bool hex, std::string& out) { return encode_del(22, 5, {u64, "7"}, {}, hex, out); },
     "04 0500000000000000 16 0800 0700000000000000 0000"},
    {"set all 300: one value and a closing field",
     [](bool hex, std::string& out) { return encode_set(0, 5, {i32, "300"}, {}, {}, hex, out); },
     "01 0500000000000000 00 0400 2c010000 0000"},
    {"set lege a b v: three fields, no closing field",
     [](bool hex, std::string& out) { return encode_set(12, 5, {i08, "1"}, {i08, "2"}, {i08, "9"}, hex, out); },
     "01 0500000000000000 0c 0100 01 0100 02 0100 09"},
    {"set with two fields and a closing one",
     [](bool hex, std::string& out) { return encode_set(3, 5, {str, "x"}, {str, "y"}, {str, ""}, hex, out); },
     "01 0500000000000000 03 0100 78 0100 79 0000"},
    {"ins plain with key only",
     [](bool hex, std::string& out) { return encode_ins(0, 3, {i32, "7"}, {}, hex, out); },
     "03 0300000000000000 00 0400 07000000 0000"},
    {"ins nth position and value",
     [](bool hex, std::string& out) { return encode_ins(4, 3, {u64, "2"}, {i32, "100"}, hex, out); },
     "03 0300000000000000 04 0800 0200000000000000 0400 64000000"},
    {"ins writes an empty first string",
     [](bool hex, std::string& out) { return encode_ins(0, 3, {str, ""}, {str, "v"}, hex, out); },
     "03 0300000000000000 00 0000 0100 76"},
    {"ins writes an empty first number as 0",
     [](bool hex, std::string& out) { return encode_ins(1, 3, {i32, ""}, {}, hex, out); },
     "03 0300000000000000 01 0400 00000000 0000"},
};

TEST(CommandEncoders, RecordBytesAndHexText) {
    for (const record_case& c : record_cases) {
        SCOPED_TRACE(c.name);
        // Starting from a non-empty string shows that the encoder replaces the output rather than
        // appending to it.
        std::string bytes = "stale";
        ASSERT_TRUE(c.encode(false, bytes));
        EXPECT_EQ(hex_of(bytes), compact(c.record));
        std::string hex = "stale";
        ASSERT_TRUE(c.encode(true, hex));
        EXPECT_EQ(hex, compact(c.record));
    }
}

TEST(CommandEncoders, GetOfVkeyOneAllIsTwelveBytes) {
    std::string out;
    ASSERT_TRUE(encode_get(0, 1, {}, {}, false, out));
    // The 12 bytes are the operation byte, the 8-byte vkey, the command byte and the 2-byte zero
    // length that closes the absent parameters.
    EXPECT_EQ(out.size(), 12u);
}

TEST(CommandEncoders, PathsUpToTheFieldLimit) {
    std::string out;
    ASSERT_TRUE(encode_backup(std::string(65535, 'p'), false, out));
    // A path has a single 2-byte length field, so 65535 bytes is the longest path: 1 operation
    // byte + 2 length bytes + path. The prefix 07ffff70 is the operation, the length 65535 and the
    // first 'p'.
    EXPECT_EQ(out.size(), 3u + 65535u);
    EXPECT_EQ(hex_of(out.substr(0, 4)), "07ffff70");

    out = "stale";
    // One byte over the limit is refused and leaves the output empty, in raw and in hex mode
    // alike.
    EXPECT_FALSE(encode_backup(std::string(65536, 'p'), false, out));
    EXPECT_TRUE(out.empty());
    out = "stale";
    EXPECT_FALSE(encode_restore(std::string(70000, 'p'), true, out));
    EXPECT_TRUE(out.empty());
}

TEST(CommandEncoders, WrittenParameterWithUnknownTypeRefusesTheRecord) {
    std::string out = "stale";
    // Type 14 is one past the last of the fourteen type codes, and 200 is further beyond. A
    // 65536-byte string does not fit the length field. Each refusal empties the output.
    EXPECT_FALSE(encode_get(3, 1, {14, "7"}, {}, false, out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(encode_set(0, 1, {i32, "7"}, {200, "8"}, {}, true, out));
    EXPECT_FALSE(encode_ins(0, 1, {i32, "7"}, {str, std::string(65536, 's')}, false, out));
    EXPECT_TRUE(out.empty());

    // A parameter that is not written needs no encoder.
    ASSERT_TRUE(encode_get(3, 1, {i32, "7"}, {14, ""}, false, out));
    EXPECT_EQ(hex_of(out), compact("00 0100000000000000 03 0400 07000000 0000"));
}

}  // namespace
