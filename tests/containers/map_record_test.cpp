// The map's record in the database file: exact bytes, the encoding of each
// element type, and loads of bodies no save writes (repeated keys, hostile
// counts and lengths) that fail cleanly. What the map's record shares with
// the multimap's is tested for both kinds in map_family_record_test.cpp.
#include "containers/map_adt.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "map_family_test_util.h"

namespace {

namespace nosql = orin::db::nosql::nosql_db;
using namespace vyr_test;

// Pins the whole body of a map holding one i32 key and a two-byte string value, so a change of
// field width, field order or byte order fails here and not only in a round trip.
TEST(map_record, pins_the_bytes_of_a_pair) {
    auto m = new_map<std::int32_t, orin::xstr>();
    ASSERT_TRUE(m->ins_plain(5, xs("ab")));
    EXPECT_EQ(body_of(*m), bytes({1, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0x61, 0x62}));
}

// Encodings of single elements, in field order and byte order.
TEST(map_record, pins_the_encoding_of_each_element_type) {
    struct row {
        const char* what;
        std::string encoded;
        std::string expected;
    };
    // Encodes one element alone through put_element, so each row sees just that element's bytes
    // with no count or other framing around it.
    auto enc = [](const auto& v) {
        std::string out;
        nosql::put_element(out, v);
        return out;
    };
    const orin::date d(2020, 10, 16);
    const orin::time t(17, 34, 36, 500000000);
    // The datetime row's expected bytes are the date row's followed by the time row's, which pins
    // a date_time as its date then its time with nothing between.
    const row rows[] = {
        {"date", enc(d), bytes({0xe4, 0x07, 0x0a, 0x10})},
        {"time", enc(t), bytes({0x11, 0x22, 0x24, 0x00, 0x65, 0xcd, 0x1d})},
        {"datetime", enc(orin::date_time(d, t)),
         bytes({0xe4, 0x07, 0x0a, 0x10, 0x11, 0x22, 0x24, 0x00, 0x65, 0xcd, 0x1d})},
        {"i16 -2", enc(std::int16_t{-2}), bytes({0xfe, 0xff})},
        {"float 1.5", enc(1.5f), bytes({0x00, 0x00, 0xc0, 0x3f})},
        {"double 1.5", enc(1.5), bytes({0, 0, 0, 0, 0, 0, 0xf8, 0x3f})},
        {"u64 max", enc(std::numeric_limits<std::uint64_t>::max()), std::string(8, '\xff')},
        {"empty string", enc(xs("")), std::string(8, '\0')},
        {"string", enc(xs(std::string("a\0\xff", 3))), bytes({3, 0, 0, 0, 0, 0, 0, 0, 'a', 0, 0xff})},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.encoded, r.expected);
    }
}

// ---- bodies that no save writes ----

TEST(map_record, unsorted_records_and_repeated_keys_load_as_inserts) {
    auto m = new_map<std::int32_t, std::int32_t>();
    // Four records out of key order, with key 9 twice: loading inserts them one by one, so the
    // second 9 is refused, three pairs remain, key 9 keeps 90 rather than 99, and get_all answers
    // -1, 3, 9 whatever order the body gave.
    const std::string body = u64_bytes(4) + i32_pair(9, 90) + i32_pair(-1, 10) + i32_pair(9, 99) + i32_pair(3, 30);
    ASSERT_TRUE(load_into(*m, body));
    EXPECT_EQ(m->size(), 3u);  // the repeated key keeps its first value
    orin::xvector<std::int32_t> values;
    ASSERT_TRUE(m->get_value(9, values));
    EXPECT_EQ(values[0], 90);
    orin::xvector<std::int32_t> keys;
    ASSERT_TRUE(m->get_all(keys));
    EXPECT_EQ(vyr_test::to_vector(keys), (std::vector<std::int32_t>{-1, 3, 9}));
}

TEST(map_record, hostile_counts_and_lengths_are_refused_before_allocating) {
    struct row {
        const char* what;
        std::string body;
    };
    // Each row gets a fresh map: the first three counts claim more pairs than the bytes hold, and
    // seven bytes are too few for the count itself.
    const row rows[] = {
        {"count far beyond the bytes", u64_bytes(std::uint64_t{1} << 62) + i32_pair(1, 1)},
        {"count of all ones", u64_bytes(~std::uint64_t{0})},
        {"count one beyond the pairs", u64_bytes(3) + i32_pair(1, 1) + i32_pair(2, 2)},
        {"short count", std::string(7, '\0')},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        auto m = new_map<std::int32_t, std::int32_t>();
        EXPECT_FALSE(load_into(*m, r.body));
    }
    auto s = new_map<orin::xstr, std::uint8_t>();
    // A string key whose length field claims far more than the three bytes after it, then a length
    // of 65536 with every byte present, one past the longest string the kinds accept; neither may
    // leave a pair behind.
    EXPECT_FALSE(load_into(*s, u64_bytes(1) + u64_bytes(std::uint64_t{1} << 60) + "abc"));
    const std::string too_long = u64_bytes(1) + u64_bytes(65536) + std::string(65536, 'a') + "\x01";
    EXPECT_FALSE(load_into(*s, too_long));
    EXPECT_EQ(s->size(), 0u);
}

TEST(map_record, negative_zero_and_nan_values_keep_their_bits) {
    auto m = new_map<std::int8_t, double>();
    ASSERT_TRUE(m->ins_plain(1, -0.0));
    ASSERT_TRUE(m->ins_plain(2, std::numeric_limits<double>::quiet_NaN()));
    auto loaded = new_map<std::int8_t, double>();
    ASSERT_TRUE(load_into(*loaded, body_of(*m)));
    // Bodies are compared rather than values, since NaN never equals itself and -0.0 equals 0.0;
    // equal bodies show both values kept their exact bits.
    EXPECT_EQ(body_of(*loaded), body_of(*m));
}

}  // namespace
