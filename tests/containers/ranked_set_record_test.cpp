// The set and multiset records in the database file: exact bytes, round
// trips over every family of key types, how repeated keys load into each
// kind, and damaged bodies (every truncation, hostile counts, NaN keys)
// that fail cleanly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "containers/element_codec.h"
#include "containers/multiset_adt.h"
#include "containers/set_adt.h"
#include "ranked_set_test_util.h"

namespace {

namespace nosql = orin::db::nosql::nosql_db;
using namespace vyr_test;

TEST(ranked_set_record, empty_set_is_its_header_and_a_zero_count) {
    auto set = make<set_of<std::int32_t>>();
    // The record starts with "x", and save keeps it, appending the header and the count after it.
    std::string record = "x";
    ASSERT_TRUE(set->save(record));
    // The header is the name's eight-byte length, "set" and six type bytes. The body is only the
    // zero count.
    EXPECT_EQ(record, bytes({'x', 3, 0, 0, 0, 0, 0, 0, 0}) + "set" + bytes({2, 0, 0, 0, 1, 0}) +
                          bytes({0, 0, 0, 0, 0, 0, 0, 0}));
    auto multi = make<multiset_of<orin::xstr>>();
    record.clear();
    ASSERT_TRUE(multi->save(record));
    // The multiset header starts with a name length of 8 and then the name.
    EXPECT_EQ(record.substr(0, 16), bytes({8, 0, 0, 0, 0, 0, 0, 0}) + "multiset");
    // The three bytes checked here sit just before the eight-byte count.
    EXPECT_EQ(record.substr(record.size() - 11, 3), bytes({0, 1, 0}));  // value type u08
    auto loaded = make<set_of<std::int32_t>>();
    // A body holding only a zero count loads and adds nothing.
    EXPECT_TRUE(load_into(*loaded, bytes({0, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_EQ(loaded->size(), 0u);
}

TEST(ranked_set_record, pins_the_bytes_of_keys) {
    auto i16 = make<set_of<std::int16_t>>();
    ASSERT_TRUE(i16->ins_plain(-2, 0));
    // -2 as int16 is 0xFFFE, written little-endian after the count of 1.
    EXPECT_EQ(body_of(*i16), bytes({1, 0, 0, 0, 0, 0, 0, 0, 0xFE, 0xFF}));

    auto dates = make<set_of<orin::date>>();
    ASSERT_TRUE(dates->ins_plain(orin::date(2020, 10, 16), 0));
    // The year 2020 is 0x07E4, followed by month 10 and day 16.
    EXPECT_EQ(body_of(*dates), bytes({1, 0, 0, 0, 0, 0, 0, 0, 0xE4, 0x07, 0x0A, 0x10}));

    auto strings = make<set_of<orin::xstr>>();
    ASSERT_TRUE(strings->ins_plain(xs("xy"), 0));
    ASSERT_TRUE(strings->ins_plain(xs(""), 0));
    // The empty string sorts first: count 2, a zero length, then length 2 and "xy".
    EXPECT_EQ(body_of(*strings), bytes({2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
                                        'x', 'y'}));

    auto multi = make<multiset_of<std::int32_t>>();
    for (int k : {3, 1, 3}) ASSERT_TRUE(multi->ins_plain(k, 0));
    const std::string body = body_of(*multi);
    // Keys inserted as 3, 1, 3 are written sorted, with the repeat kept.
    EXPECT_EQ(body, bytes({3, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 3, 0, 0, 0}));
    auto back = make<multiset_of<std::int32_t>>();
    ASSERT_TRUE(load_into(*back, body));
    EXPECT_EQ(all_keys<std::int32_t>(*back), (std::vector<std::int32_t>{1, 3, 3}));
}

TEST(ranked_set_record, repeated_keys_load_once_into_a_set_and_twice_into_a_multiset) {
    const std::string body = bytes({3, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0, 9, 0, 0, 0});
    auto set = make<set_of<std::int32_t>>();
    ASSERT_TRUE(set->ins_plain(9, 0));
    // The set already holds 9, so it skips the second 4 and the 9, yet the load still answers
    // true.
    EXPECT_TRUE(load_into(*set, body));
    EXPECT_EQ(all_keys<std::int32_t>(*set), (std::vector<std::int32_t>{4, 9}));
    auto multi = make<multiset_of<std::int32_t>>();
    ASSERT_TRUE(multi->ins_plain(9, 0));
    EXPECT_TRUE(load_into(*multi, body));
    // The multiset keeps both 4s and adds a second 9.
    EXPECT_EQ(all_keys<std::int32_t>(*multi), (std::vector<std::int32_t>{4, 4, 9, 9}));
}

// This suite runs over nine key types, float among them.
template <typename K>
class ranked_set_round_trip : public ::testing::Test {};
using key_types = ::testing::Types<std::int8_t, std::uint16_t, std::int64_t, float, double, orin::xstr,
                                   orin::date, orin::time, orin::date_time>;
TYPED_TEST_SUITE(ranked_set_round_trip, key_types);

TYPED_TEST(ranked_set_round_trip, saved_keys_load_back_and_every_truncation_is_refused) {
    using K = TypeParam;
    auto multi = make<multiset_of<K>>();
    const std::vector<int> indices = {7, 0, 200, 7, 31, 7};
    insert_all<K>(*multi, indices);
    const std::string body = body_of(*multi);
    auto back = make<multiset_of<K>>();
    ASSERT_TRUE(load_into(*back, body));
    // The three copies of 7 come back, in sorted order.
    EXPECT_TRUE(same_keys(all_keys<K>(*back), elements_of<K>({0, 7, 7, 7, 31, 200})));

    auto set = make<set_of<K>>();
    insert_all<K>(*set, {7, 0, 200});
    auto set_back = make<set_of<K>>();
    ASSERT_TRUE(load_into(*set_back, body_of(*set)));
    EXPECT_TRUE(same_keys(all_keys<K>(*set_back), elements_of<K>({0, 7, 200})));

    // Every strict prefix of the body must fail to load, the empty one included, whether it cuts
    // the count or an element.
    for (std::size_t n = 0; n < body.size(); ++n) {
        SCOPED_TRACE("prefix " + std::to_string(n));
        auto cut = make<multiset_of<K>>();
        EXPECT_FALSE(load_into(*cut, body.substr(0, n)));
    }
}

TEST(ranked_set_record, hostile_counts_and_nan_keys_are_refused) {
    auto set = make<set_of<std::int64_t>>();
    // A count of all ones with a single key after it is refused.
    EXPECT_FALSE(load_into(*set, bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0})));
    // A count of 2 with only one key after it is refused as well.
    EXPECT_FALSE(load_into(*set, bytes({2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0})));

    auto strings = make<multiset_of<orin::xstr>>();
    // The string length 0x7FFF...FF is far beyond the one byte that follows it.
    EXPECT_FALSE(load_into(*strings, bytes({1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F,
                                            'a'})));

    std::string nan_body = bytes({1, 0, 0, 0, 0, 0, 0, 0});
    // put_element appends the NaN in the record's encoding, so the key's value is the only thing
    // wrong with this body.
    nosql::put_element(nan_body, std::nan(""));
    auto doubles = make<set_of<double>>();
    EXPECT_FALSE(load_into(*doubles, nan_body));
    // The NaN key is refused and nothing is kept.
    EXPECT_EQ(doubles->size(), 0u);
}

}  // namespace
