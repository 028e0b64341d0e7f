// The hashmap's and hashtable's records in the database file: exact bytes
// at the offsets of the layout, round trips, and loads of damaged bodies
// (every truncation, hostile counts and lengths) that fail cleanly.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "hash_test_util.h"

namespace {

namespace nosql = orin::db::nosql::nosql_db;
using nosql::container_kind;
using vyr_test::adt_ptr;
using vyr_test::bytes;
using vyr_test::load_into;
using vyr_test::make_hashmap;
using vyr_test::make_hashtable;
using vyr_test::str;
using vyr_test::to_vector;
using vyr_test::u64_bytes;
using vyr_test::xs;

// The whole saved record, header included; a failed save fails the test.
std::string record_of(nosql::ab_adt& c) {
    std::string record;
    EXPECT_TRUE(c.save(record));
    return record;
}

// The body after the header and the slot count: what load reads.
std::string loadable_body(nosql::ab_adt& c) {
    // Skips the header and the 8-byte slot count.
    std::string header;
    c.write_header(header);
    return record_of(c).substr(header.size() + 8);
}

// Layout: a u64 of 7 and the 7 name bytes, six further header bytes, the slot count 10 at offset
// 8+7+6 = 21, the entry count 2 at 29, then entries in key order from 37. Key 3 is written low
// byte first as 3,0 with value 7 in four bytes, and key 5 carries -1 as four 0xff bytes.
TEST(hash_record, a_hashmap_record_at_its_offsets) {
    auto m = make_hashmap<std::uint16_t, std::int32_t>("10");
    ASSERT_TRUE(m->ins_plain(5, -1));
    ASSERT_TRUE(m->ins_plain(3, 7));
    const std::string record = record_of(*m);
    const std::string expected = u64_bytes(7) + "hashmap" + bytes({1, 1, 0, 2, 0, 0}) + u64_bytes(10) + u64_bytes(2) +
                                 bytes({3, 0, 7, 0, 0, 0}) + bytes({5, 0, 0xff, 0xff, 0xff, 0xff});
    EXPECT_EQ(record, expected);
    EXPECT_EQ(record.substr(21, 8), u64_bytes(10));
    EXPECT_EQ(record.substr(29, 8), u64_bytes(2));
    EXPECT_EQ(record.substr(37, 2), bytes({3, 0}));
}

// The name is 9 bytes, so the slot count is at 23, the count at 31 and the entries at 39. Entries
// follow key order -128, -1, 0, 127, each a u64 (128, 255, 0, 127) followed by the key byte.
TEST(hash_record, a_hashtable_record_at_its_offsets) {
    auto t = make_hashtable<std::int8_t>("256");
    for (int k : {127, 0, -1, -128}) ASSERT_TRUE(t->ins_plain(static_cast<std::int8_t>(k), 0));
    const std::string record = record_of(*t);
    const std::string expected = u64_bytes(9) + "hashtable" + bytes({0, 0, 0, 0, 1, 0}) + u64_bytes(256) + u64_bytes(4) +
                                 u64_bytes(128) + bytes({0x80}) + u64_bytes(255) + bytes({0xff}) + u64_bytes(0) + bytes({0}) +
                                 u64_bytes(127) + bytes({0x7f});
    EXPECT_EQ(record, expected);
    EXPECT_EQ(record.substr(23, 8), u64_bytes(256));
    EXPECT_EQ(record.substr(31, 8), u64_bytes(4));
    EXPECT_EQ(record.substr(39, 9), u64_bytes(128) + bytes({0x80}));
}

// An empty map's body is the count 0 alone. The u64 table writes its key 5 twice as 8 bytes. The
// int32 keys min and min+99 appear as 0,0,0,0x80 and 0x63,0,0,0x80 with their values. An empty
// string is a length of 0 with no bytes.
TEST(hash_record, bodies_of_small_tables) {
    auto empty = make_hashmap<std::int32_t, orin::xstr>("10");
    EXPECT_EQ(loadable_body(*empty), u64_bytes(0));
    std::string record = record_of(*empty);
    EXPECT_EQ(record.substr(record.size() - 16), u64_bytes(10) + u64_bytes(0));

    auto u64_table = make_hashtable<std::uint64_t>("6");
    ASSERT_TRUE(u64_table->ins_plain(5, 0));
    EXPECT_EQ(loadable_body(*u64_table), u64_bytes(1) + u64_bytes(5) + u64_bytes(5));

    auto i32_map = make_hashmap<std::int32_t, std::uint8_t>("100");
    ASSERT_TRUE(i32_map->ins_plain(-2147483549, 2));
    ASSERT_TRUE(i32_map->ins_plain(std::numeric_limits<std::int32_t>::min(), 1));
    EXPECT_EQ(loadable_body(*i32_map), u64_bytes(2) + bytes({0, 0, 0, 0x80, 1}) + bytes({0x63, 0, 0, 0x80, 2}));

    auto text = make_hashmap<std::uint8_t, orin::xstr>("4");
    ASSERT_TRUE(text->ins_plain(2, xs("")));
    EXPECT_EQ(loadable_body(*text), u64_bytes(1) + bytes({2}) + u64_bytes(0));
}

// Create refuses a count beyond the key range; the table itself is built
// wider here to show that the walk over its unused slots writes nothing.
TEST(hash_record, slots_beyond_the_key_range_give_no_records) {
    // A 256-slot map and a 300-slot map filled with the same 256 keys save equal bodies: 8 + 256*2
    // = 520 bytes ending with key 255 and value 0.
    auto full = make_hashmap<std::uint8_t, std::uint8_t>("256");
    adt_ptr<nosql::hm_adt<std::uint8_t, std::uint8_t>> wide(new nosql::hm_adt<std::uint8_t, std::uint8_t>());
    ASSERT_TRUE(wide->table.try_allocate(300));
    for (int k = 0; k < 256; ++k) {
        ASSERT_TRUE(full->ins_plain(static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(255 - k)));
        ASSERT_TRUE(wide->ins_plain(static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(255 - k)));
    }
    const std::string body = loadable_body(*full);
    EXPECT_EQ(body.size(), 8u + 256u * 2u);
    EXPECT_EQ(body, loadable_body(*wide));
    EXPECT_EQ(body.substr(8 + 2 * 255), bytes({255, 0}));
}

// The body loads into a fresh table of the same slot count. left starts at 1, so reading 0 shows
// it was written and that every byte was consumed. Saving again must give the identical record.
template <typename K, typename V>
void expect_hashmap_round_trip(const std::vector<K>& keys, const std::vector<V>& values) {
    auto m = make_hashmap<K, V>("1000");
    for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(m->ins_plain(keys[i], values[i]));
    auto back = make_hashmap<K, V>("1000");
    std::size_t left = 1;
    ASSERT_TRUE(load_into(*back, loadable_body(*m), &left));
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(record_of(*back), record_of(*m));
}

// The int64 keys stay within min..min+999, and the strings include a NUL, high bytes and an empty
// one. -31769 is the int16 minimum plus 999, the last of the 1000 slots.
TEST(hash_record, round_trips_over_key_widths_and_value_encodings) {
    const std::int64_t i64_min = std::numeric_limits<std::int64_t>::min();
    expect_hashmap_round_trip<std::int64_t, orin::xstr>({i64_min, i64_min + 999, i64_min + 7},
                                                         {xs("a"), xs(std::string("\0\x80\xff", 3)), xs("")});
    expect_hashmap_round_trip<std::uint32_t, orin::date_time>(
        {0, 999}, {orin::date_time(orin::date(2020, 10, 16), orin::time(1, 2, 3, 4)), orin::date_time()});
    expect_hashmap_round_trip<std::int16_t, double>({-32768, -31769}, {-0.0, 1.5});
    auto t = make_hashtable<std::int32_t>("1000");
    for (std::int32_t k : {std::numeric_limits<std::int32_t>::min(), -2147482649}) ASSERT_TRUE(t->ins_plain(k, 0));
    auto back = make_hashtable<std::int32_t>("1000");
    ASSERT_TRUE(load_into(*back, loadable_body(*t)));
    EXPECT_EQ(record_of(*back), record_of(*t));
}

// For the repeated key 4, the later value "b" wins, and key 10, outside slots 0..9, is dropped
// while the load still succeeds. Of the three table entries, only key -128 remains.
TEST(hash_record, repeated_and_out_of_range_keys_in_a_file) {
    auto m = make_hashmap<std::uint8_t, orin::xstr>("10");
    const std::string map_body = u64_bytes(3) + bytes({4}) + u64_bytes(1) + "a" + bytes({4}) + u64_bytes(1) + "b" + bytes({10}) +
                                 u64_bytes(1) + "c";
    EXPECT_TRUE(load_into(*m, map_body));
    orin::xvector<std::uint8_t> keys;
    m->get_all(keys);
    EXPECT_EQ(to_vector(keys), std::vector<std::uint8_t>{4});
    orin::xvector<orin::xstr> values;
    ASSERT_TRUE(m->get_value(4, values));
    EXPECT_EQ(str(values[0]), "b");

    auto t = make_hashtable<std::int8_t>("10");
    const std::string table_body = u64_bytes(3) + u64_bytes(0) + bytes({0x80}) + u64_bytes(999) + bytes({0x80}) + u64_bytes(0) + bytes({0});
    EXPECT_TRUE(load_into(*t, table_body));
    orin::xvector<std::int8_t> table_keys;
    t->get_all(table_keys);
    EXPECT_EQ(to_vector(table_keys), std::vector<std::int8_t>{-128});
}

// Each prefix from 0 bytes up to one byte short is refused, with a fresh container for each
// length.
TEST(hash_record, every_truncated_body_is_refused) {
    auto m = make_hashmap<std::int16_t, orin::xstr>("100");
    ASSERT_TRUE(m->ins_plain(-32768, xs("abc")));
    ASSERT_TRUE(m->ins_plain(-32700, xs("")));
    auto t = make_hashtable<std::uint32_t>("100");
    ASSERT_TRUE(t->ins_plain(1, 0));
    ASSERT_TRUE(t->ins_plain(99, 0));
    const std::string map_body = loadable_body(*m);
    const std::string table_body = loadable_body(*t);
    for (std::size_t n = 0; n < map_body.size(); ++n) {
        auto c = make_hashmap<std::int16_t, orin::xstr>("100");
        EXPECT_FALSE(load_into(*c, map_body.substr(0, n))) << n;
    }
    for (std::size_t n = 0; n < table_body.size(); ++n) {
        auto c = make_hashtable<std::uint32_t>("100");
        EXPECT_FALSE(load_into(*c, table_body.substr(0, n))) << n;
    }
}

// Refused: a count of 2^64-1, a count of 3 with bytes for only two entries, a string length of
// 2^64-1, and a string one byte over the cell limit even with all its bytes present.
TEST(hash_record, hostile_counts_and_lengths_are_refused_without_allocating) {
    struct row {
        const char* what;
        std::string body;
    };
    const row map_rows[] = {
        {"count of 2^64 - 1", u64_bytes(std::numeric_limits<std::uint64_t>::max()) + bytes({1}) + u64_bytes(0)},
        {"count beyond the bytes", u64_bytes(3) + bytes({1}) + u64_bytes(0) + bytes({2}) + u64_bytes(0)},
        {"string length of 2^64 - 1", u64_bytes(1) + bytes({1}) + u64_bytes(std::numeric_limits<std::uint64_t>::max())},
        {"string beyond the cell limit",
         u64_bytes(1) + bytes({1}) + u64_bytes(nosql::max_stored_string_bytes + 1) +
             std::string(nosql::max_stored_string_bytes + 1, 'x')},
    };
    for (const row& r : map_rows) {
        SCOPED_TRACE(r.what);
        auto c = make_hashmap<std::uint8_t, orin::xstr>("10");
        EXPECT_FALSE(load_into(*c, r.body));
    }
    // A count of 2 with bytes for only one u64-keyed entry.
    auto t = make_hashtable<std::uint64_t>("10");
    EXPECT_FALSE(load_into(*t, u64_bytes(2) + u64_bytes(1) + u64_bytes(1)));
}

}  // namespace
