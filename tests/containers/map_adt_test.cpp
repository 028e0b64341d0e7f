// The map container through its interface slots: queries, mapped values,
// the re-keying orders, key orders and readers beside writers. What the map
// shares with the multimap (the model run, empty answers, NaN keys,
// over-long strings) is tested for both kinds in map_family_test.cpp.
#include "containers/map_adt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>

#include "map_family_test_util.h"

namespace {

namespace nosql = orin::db::nosql::nosql_db;
using namespace vyr_test;

// ---- typed over representative pairs ----

template <typename P>
class map_ops : public ::testing::Test {};

template <typename K, typename V>
struct pair_of {
    using key = K;
    using value = V;
};
using pairs = ::testing::Types<pair_of<std::int32_t, orin::xstr>, pair_of<std::uint8_t, std::int64_t>,
                               pair_of<double, orin::date_time>, pair_of<orin::xstr, orin::xstr>,
                               pair_of<orin::date, orin::time>, pair_of<std::int8_t, float>,
                               pair_of<orin::date_time, std::uint16_t>, pair_of<orin::time, orin::date>>;
TYPED_TEST_SUITE(map_ops, pairs);

TYPED_TEST(map_ops, queries_append_copies_after_what_the_list_holds) {
    using K = typename TypeParam::key;
    using V = typename TypeParam::value;
    auto m = new_map<K, V>();
    for (int i : {5, 3, 8}) ASSERT_TRUE(m->ins_plain(element<K>(i), element<V>(i)));
    orin::xvector<K> keys;
    keys.push_back(element<K>(100));
    EXPECT_TRUE(m->get_eq(element<K>(3), keys));
    EXPECT_TRUE(m->get_eq(element<K>(3), keys));
    EXPECT_FALSE(m->get_eq(element<K>(4), keys));  // between two stored keys
    EXPECT_TRUE(m->get_all(keys));
    ASSERT_EQ(keys.size, 6u);
    const int expected[] = {100, 3, 3, 3, 5, 8};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_TRUE(same(keys[i], element<K>(expected[i]))) << i;
    orin::xvector<V> values;
    values.push_back(element<V>(50));
    EXPECT_TRUE(m->get_value(element<K>(8), values));
    ASSERT_EQ(values.size, 2u);
    EXPECT_TRUE(same(values[1], element<V>(8)));
    K out{};
    EXPECT_TRUE(m->get_max(out));
    EXPECT_TRUE(same(out, element<K>(8)));
    EXPECT_TRUE(m->get_min(out));
    EXPECT_TRUE(same(out, element<K>(3)));
    // The answers are copies: erasing the elements leaves them intact.
    EXPECT_TRUE(m->del_all());
    EXPECT_TRUE(same(keys[1], element<K>(3)));
    EXPECT_TRUE(same(values[1], element<V>(8)));
    EXPECT_TRUE(m->ins_plain(element<K>(1), element<V>(1)));
    EXPECT_EQ(m->size(), 1u);
}

// ---- re-keying orders ----

using str_map = nosql::map_adt<std::int32_t, orin::xstr>;

adt_ptr<str_map> map_of(std::initializer_list<std::pair<std::int32_t, std::string>> pairs) {
    adt_ptr<str_map> m(new str_map());
    for (const auto& [k, v] : pairs) EXPECT_TRUE(m->ins_plain(k, xs(v)));
    return m;
}

std::vector<std::pair<std::int32_t, std::string>> pairs_of(str_map& m) {
    std::vector<std::pair<std::int32_t, std::string>> out;
    for (const auto& [k, v] : content(m)) out.emplace_back(k, str(v));
    return out;
}

using pair_list = std::vector<std::pair<std::int32_t, std::string>>;

TEST(map_rekey, set_max_and_set_min_move_the_extreme_element_and_keep_its_value) {
    auto m = map_of({{5, "five"}, {3, "three"}, {8, "eight"}});
    EXPECT_TRUE(m->set_max(1));  // the largest becomes the smallest
    EXPECT_EQ(pairs_of(*m), (pair_list{{1, "eight"}, {3, "three"}, {5, "five"}}));
    EXPECT_TRUE(m->set_min(9));  // the smallest moves to the end
    EXPECT_EQ(pairs_of(*m), (pair_list{{3, "three"}, {5, "five"}, {9, "eight"}}));
    EXPECT_TRUE(m->set_max(9));  // its own key: stored again as it was
    EXPECT_EQ(pairs_of(*m), (pair_list{{3, "three"}, {5, "five"}, {9, "eight"}}));
    EXPECT_FALSE(m->set_max(3));  // taken: the element stands again under its key
    EXPECT_FALSE(m->set_min(5));
    EXPECT_EQ(pairs_of(*m), (pair_list{{3, "three"}, {5, "five"}, {9, "eight"}}));
    EXPECT_EQ(m->size(), 3u);
    EXPECT_EQ(m->tree.check_invariants(), "");
}

TEST(map_rekey, set_eq_moves_one_element_or_puts_it_back) {
    auto m = map_of({{5, "five"}, {3, ""}, {8, "eight"}});
    EXPECT_FALSE(m->set_eq(4, 6));  // absent
    EXPECT_TRUE(m->set_eq(3, 3));   // to itself
    EXPECT_TRUE(m->set_eq(3, 10));  // an empty value keeps its length 0
    EXPECT_EQ(pairs_of(*m), (pair_list{{5, "five"}, {8, "eight"}, {10, ""}}));
    EXPECT_FALSE(m->set_eq(10, 5));  // taken
    EXPECT_EQ(pairs_of(*m), (pair_list{{5, "five"}, {8, "eight"}, {10, ""}}));
    auto one = map_of({{7, "seven"}});
    EXPECT_TRUE(one->set_eq(7, -7));
    EXPECT_EQ(pairs_of(*one), (pair_list{{-7, "seven"}}));
    EXPECT_TRUE(one->set_max(100));
    EXPECT_TRUE(one->set_min(-100));
    EXPECT_EQ(pairs_of(*one), (pair_list{{-100, "seven"}}));
}

// -0.0 and +0.0 are one key; a refused set_eq stands the element again under
// the caller's key, a refused set_max/set_min under the element's own key.
TEST(map_rekey, signed_zero_keys_follow_the_reinsertion_order) {
    using dmap = nosql::map_adt<double, orin::xstr>;
    adt_ptr<dmap> m(new dmap());
    ASSERT_TRUE(m->ins_plain(+0.0, xs("zero")));
    ASSERT_TRUE(m->ins_plain(5.0, xs("five")));
    EXPECT_FALSE(m->ins_plain(-0.0, xs("again")));
    orin::xvector<double> keys;
    ASSERT_TRUE(m->get_eq(-0.0, keys));
    EXPECT_FALSE(std::signbit(keys[0]));  // the stored key is answered

    EXPECT_FALSE(m->set_eq(-0.0, 5.0));
    double min = 1;
    ASSERT_TRUE(m->get_min(min));
    EXPECT_EQ(min, 0.0);
    EXPECT_TRUE(std::signbit(min));  // now under the caller's -0.0

    EXPECT_FALSE(m->set_max(+0.0));  // 0.0 is held by the other element
    double max = 0;
    ASSERT_TRUE(m->get_max(max));
    EXPECT_EQ(max, 5.0);
    EXPECT_TRUE(m->del_eq(+0.0));  // erases the element stored under -0.0
    EXPECT_EQ(m->size(), 1u);
}

// ---- value updates and key order details ----

TEST(map_values, set_value_replaces_strings_of_every_length) {
    auto m = map_of({{1, "sixsix"}, {2, "b"}});
    const char* texts[] = {"ab", "a much longer text than the buffer held", ""};
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        ASSERT_TRUE(m->set_value(1, xs(t)));
        orin::xvector<orin::xstr> values;
        ASSERT_TRUE(m->get_value(1, values));
        EXPECT_EQ(str(values[0]), t);
        EXPECT_EQ(values[0].size, std::strlen(t));
    }
    EXPECT_EQ(pairs_of(*m), (pair_list{{1, ""}, {2, "b"}}));
}

TEST(map_values, integers_come_back_bit_for_bit) {
    nosql::map_adt<std::uint8_t, std::int8_t>* raw = new nosql::map_adt<std::uint8_t, std::int8_t>();
    adt_ptr<nosql::map_adt<std::uint8_t, std::int8_t>> m(raw);
    ASSERT_TRUE(m->ins_plain(255, -1));
    ASSERT_TRUE(m->ins_plain(0, -128));
    ASSERT_TRUE(m->ins_plain(200, 127));
    orin::xvector<std::int8_t> values;
    ASSERT_TRUE(m->get_value(255, values));
    ASSERT_TRUE(m->get_value(0, values));
    EXPECT_EQ(values[0], -1);
    EXPECT_EQ(values[1], -128);
    std::uint8_t max = 0;
    ASSERT_TRUE(m->get_max(max));
    EXPECT_EQ(max, 255);
}

TEST(map_order, string_keys_order_bytes_as_signed_values) {
    using smap = nosql::map_adt<orin::xstr, std::uint8_t>;
    adt_ptr<smap> m(new smap());
    const std::string keys[] = {"b", "ab", "a", "A", "\xc3\xa9", std::string("ab\0", 3)};
    for (const std::string& k : keys) ASSERT_TRUE(m->ins_plain(xs(k), 0));
    EXPECT_FALSE(m->ins_plain(xs("ab"), 1));
    orin::xvector<orin::xstr> all;
    ASSERT_TRUE(m->get_all(all));
    std::vector<std::string> got;
    for (const orin::xstr& k : all) got.push_back(str(k));
    EXPECT_EQ(got, (std::vector<std::string>{"\xc3\xa9", "A", "a", "ab", std::string("ab\0", 3), "b"}));
    orin::xvector<orin::xstr> found;
    EXPECT_FALSE(m->get_eq(xs("\xc3"), found));  // a prefix is another key
    EXPECT_TRUE(m->del_min());
    orin::xstr min;
    ASSERT_TRUE(m->get_min(min));
    EXPECT_EQ(str(min), "A");
}

TEST(map_order, records_order_field_by_field) {
    using dtmap = nosql::map_adt<orin::date_time, std::uint8_t>;
    adt_ptr<dtmap> m(new dtmap());
    const orin::date_time late_date(orin::date(2020, 2, 1), orin::time(0, 0, 0, 0));
    const orin::date_time early_date(orin::date(2020, 1, 31), orin::time(23, 59, 59, 999999999));
    const orin::date_time more_fraction(orin::date(2020, 1, 31), orin::time(23, 59, 59, 1000000000 - 2));
    for (const auto& k : {late_date, early_date, more_fraction}) ASSERT_TRUE(m->ins_plain(k, 0));
    orin::xvector<orin::date_time> all;
    ASSERT_TRUE(m->get_all(all));
    ASSERT_EQ(all.size, 3u);
    EXPECT_TRUE(orin::field_equal(all[0], more_fraction));
    EXPECT_TRUE(orin::field_equal(all[1], early_date));
    EXPECT_TRUE(orin::field_equal(all[2], late_date));
}

// Readers never see a map in the middle of a change: every count they read
// is one the map held between two operations, and every key list is sorted.
TEST(map_locking, readers_beside_writers_see_whole_operations) {
    using imap = nosql::map_adt<std::int32_t, std::int32_t>;
    adt_ptr<imap> m(new imap());
    constexpr int per_writer = 2000;
    auto writer = [&](int first) {
        for (int i = first; i < first + per_writer; ++i) ASSERT_TRUE(m->ins_plain(i, i));
    };
    std::thread a(writer, 0);
    std::thread b(writer, per_writer);
    std::uint64_t last_count = 0;
    for (int round = 0; round < 200; ++round) {
        std::uint64_t count = 0;
        ASSERT_TRUE(m->get_count(count));
        ASSERT_GE(count, last_count);  // only inserts run, so counts never fall
        last_count = count;
        orin::xvector<std::int32_t> keys;
        ASSERT_TRUE(m->get_all(keys));
        for (std::uint64_t i = 1; i < keys.size; ++i) ASSERT_LT(keys[i - 1], keys[i]);
    }
    a.join();
    b.join();
    EXPECT_EQ(m->size(), 2u * per_writer);
    EXPECT_EQ(m->tree.check_invariants(), "");
}

}  // namespace
