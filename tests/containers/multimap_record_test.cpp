// The multimap's record in the database file: exact bytes, and loads of
// bodies no save writes (unsorted records, hostile counts and lengths,
// unvalidated fields) that fail cleanly and keep the pairs read before the
// damage. What the multimap's record shares with the map's is tested for
// both kinds in map_family_record_test.cpp.
#include "containers/multimap_adt.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "map_family_test_util.h"

namespace {

namespace nosql = orin::db::nosql::nosql_db;
using namespace vyr_test;

// The expected record is the name's length in eight little-endian bytes, then the name, six type
// bytes and the pair count. Each pair follows as a four-byte key and a string written as an
// eight-byte length and its bytes. The two pairs under key 7 keep their insertion order, "ab"
// before "c".
TEST(multimap_record, pins_the_bytes_of_two_pairs_under_one_key) {
    auto m = new_multimap<std::int32_t, orin::xstr>();
    ASSERT_TRUE(m->ins_plain(7, xs("ab")));
    ASSERT_TRUE(m->ins_plain(7, xs("c")));
    std::string record;
    ASSERT_TRUE(m->save(record));
    const std::string expected = bytes({0x08, 0, 0, 0, 0, 0, 0, 0}) + "multimap" + bytes({0x02, 0x00, 0x00}) +
                                 bytes({0x04, 0x02, 0x02}) + bytes({0x02, 0, 0, 0, 0, 0, 0, 0}) +
                                 bytes({0x07, 0, 0, 0}) + bytes({0x02, 0, 0, 0, 0, 0, 0, 0}) + "ab" +
                                 bytes({0x07, 0, 0, 0}) + bytes({0x01, 0, 0, 0, 0, 0, 0, 0}) + "c";
    // 57 = 8 + 8 name bytes + 6 type bytes + 8 count bytes + (4 + 8 + 2) for the first pair + (4 +
    // 8 + 1) for the second.
    EXPECT_EQ(record.size(), 57u);
    EXPECT_EQ(record, expected);
}

TEST(multimap_record, elements_take_their_fixed_widths) {
    auto small = new_multimap<std::int8_t, std::uint8_t>();
    ASSERT_TRUE(small->ins_plain(-1, 255));
    // -1 as int8 and 255 as uint8 each take the single byte 0xff after the count of 1.
    EXPECT_EQ(body_of(*small), u64_bytes(1) + bytes({0xff, 0xff}));

    auto dates = new_multimap<orin::date, orin::time>();
    ASSERT_TRUE(dates->ins_plain(orin::date(2024, 2, 29), orin::time(17, 34, 36, 5)));
    // The date is a two-byte year (0x07e8 = 2024), month 2 and day 29, four bytes in all. The time
    // is 17, 34, 36 and then 5 in four bytes, seven bytes in all.
    EXPECT_EQ(body_of(*dates), u64_bytes(1) + bytes({0xe8, 0x07, 0x02, 0x1d, 0x11, 0x22, 0x24, 0x05, 0, 0, 0}));

    auto times = new_multimap<orin::time, orin::date_time>();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(times->ins_plain(element<orin::time>(i % 2), element<orin::date_time>(i)));
    // Keys alternate between two elements, so repeats are kept. That gives five pairs of 18 bytes,
    // the seven-byte time plus an 11-byte date_time, after the eight-byte count.
    EXPECT_EQ(body_of(*times).size(), 8u + 18u * 5u);
}

TEST(multimap_record, negative_zero_keys_and_nan_values_keep_their_bits) {
    auto m = new_multimap<double, double>();
    // -0.0 and +0.0 compare equal and NaN equals nothing, so only the bytes show whether the signs
    // and the quiet and signaling NaN bits survive. NaN is accepted here as a value.
    ASSERT_TRUE(m->ins_plain(-0.0, std::numeric_limits<double>::quiet_NaN()));
    ASSERT_TRUE(m->ins_plain(+0.0, -0.0));
    ASSERT_TRUE(m->ins_plain(-0.0, std::numeric_limits<double>::signaling_NaN()));
    auto loaded = new_multimap<double, double>();
    ASSERT_TRUE(load_into(*loaded, body_of(*m)));
    // The test compares saved bodies rather than loaded values, because NaN != NaN would fail any
    // value comparison.
    EXPECT_EQ(body_of(*loaded), body_of(*m));
}

// ---- bodies that no save writes ----

TEST(multimap_record, unsorted_records_load_as_inserts_in_file_order) {
    auto m = new_multimap<std::int32_t, std::int32_t>();
    // The keys 9, -1, 9, 9 are out of order and repeat, which no save writes, since a save writes
    // keys sorted.
    const std::string body = u64_bytes(4) + i32_pair(9, 90) + i32_pair(-1, 10) + i32_pair(9, 99) + i32_pair(9, 1);
    ASSERT_TRUE(load_into(*m, body));
    EXPECT_EQ(m->size(), 4u);
    orin::xvector<std::int32_t> values;
    ASSERT_TRUE(m->get_value(9, values));
    // Values under one key come back in file order, not sorted by value.
    EXPECT_EQ(vyr_test::to_vector(values), (std::vector<std::int32_t>{90, 99, 1}));
    // A load adds to what is held: the same body again doubles every run.
    ASSERT_TRUE(load_into(*m, body));
    EXPECT_EQ(m->size(), 8u);
}

TEST(multimap_record, hostile_counts_stop_at_the_first_missing_pair) {
    struct row {
        const char* what;
        std::string body;
        std::uint64_t kept;
    };
    const row rows[] = {
        {"count of all ones, two pairs", u64_bytes(~std::uint64_t{0}) + i32_pair(1, 1) + i32_pair(1, 2), 2},
        {"count far beyond the bytes", u64_bytes(std::uint64_t{1} << 62) + i32_pair(1, 1), 1},
        {"count one beyond the pairs", u64_bytes(3) + i32_pair(1, 1) + i32_pair(2, 2), 2},
        {"short count", std::string(7, '\0'), 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        auto m = new_multimap<std::int32_t, std::int32_t>();
        // Each load answers false, yet the pairs read whole before the count runs past the data
        // stay in the multimap. A count shorter than eight bytes keeps none.
        EXPECT_FALSE(load_into(*m, r.body));
        EXPECT_EQ(m->size(), r.kept);
    }
}

TEST(multimap_record, hostile_string_lengths_are_refused_before_allocating) {
    auto s = new_multimap<orin::xstr, std::uint8_t>();
    // These length fields claim all ones and then 2^60 bytes while only three bytes follow.
    EXPECT_FALSE(load_into(*s, u64_bytes(1) + u64_bytes(~std::uint64_t{0}) + "abc"));
    EXPECT_FALSE(load_into(*s, u64_bytes(1) + u64_bytes(std::uint64_t{1} << 60) + "abc"));
    // This key length is refused even though all 65536 bytes and a value byte follow it.
    const std::string too_long = u64_bytes(1) + u64_bytes(65536) + std::string(65536, 'a') + "\x01";
    EXPECT_FALSE(load_into(*s, too_long));
    // None of the three refused loads left a pair behind.
    EXPECT_EQ(s->size(), 0u);
    auto v = new_multimap<std::uint8_t, orin::xstr>();
    // The first pair is key 1 with a string of length 0. The second is key 1 with a length of 9
    // but only two bytes left.
    EXPECT_FALSE(load_into(*v, u64_bytes(2) + bytes({1, 0, 0, 0, 0, 0, 0, 0, 0}) + bytes({1}) + u64_bytes(9) + "ab"));
    EXPECT_EQ(v->size(), 1u);  // the empty string of the first pair is no short read
}

TEST(multimap_record, fields_are_stored_as_read_without_validation) {
    auto m = new_multimap<orin::date, std::uint8_t>();
    // The first date has month 13 and day 40, the second is 2024-12-31, and each is followed by a
    // one-byte value.
    const std::string body = u64_bytes(2) + bytes({0xe8, 0x07, 13, 40, 1}) + bytes({0xe8, 0x07, 12, 31, 2});
    ASSERT_TRUE(load_into(*m, body));
    orin::date max;
    ASSERT_TRUE(m->get_max(max));
    EXPECT_EQ(static_cast<int>(max.month), 13);  // month 13 sorts after month 12
    // The save writes keys sorted: the count (bytes 0-7), then the 12/31 pair (from byte 13), then
    // the 13/40 pair (bytes 8-12).
    EXPECT_EQ(body_of(*m), body.substr(0, 8) + body.substr(13) + body.substr(8, 5));
}

}  // namespace
