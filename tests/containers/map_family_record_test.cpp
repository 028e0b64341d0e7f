// The records of the map and multimap kinds through one set of typed tests:
// the empty record, round trips that keep the order of equal keys over
// several key/value pairs, bodies cut at every byte, special strings, and a
// NaN key in a body. Where the kinds load differently (a map refuses a
// count the bytes cannot hold before reading any pair), the test says so.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "map_family_test_util.h"

namespace {

namespace nosql = orin::db::nosql::nosql_db;
using namespace vyr_test;

template <typename Case>
class map_family_record : public ::testing::Test {};
using kinds = vyr_test::both_map_kinds<std::pair<std::int32_t, orin::xstr>>::type;
TYPED_TEST_SUITE(map_family_record, kinds);

TYPED_TEST(map_family_record, an_empty_container_is_the_header_and_a_zero_count) {
    auto m = make<typename TypeParam::container>();
    const std::string kind(m->kind());
    std::string record = "x";
    ASSERT_TRUE(m->save(record));
    EXPECT_EQ(record, "x" + u64_bytes(kind.size()) + kind + bytes({2, 0, 0, 4, 2, 2}) + std::string(8, '\0'));
    std::string header;
    m->write_header(header);
    EXPECT_EQ(header.size(), 14u + kind.size());
    EXPECT_EQ(body_of(*m), std::string(8, '\0'));
    auto loaded = make<typename TypeParam::container>();
    EXPECT_TRUE(load_into(*loaded, std::string(8, '\0')));
    EXPECT_EQ(loaded->size(), 0u);
}

TYPED_TEST(map_family_record, special_strings_survive_byte_for_byte) {
    constexpr bool unique = TypeParam::unique;
    auto m = make<typename TypeParam::template over<orin::xstr, orin::xstr>>();
    const std::string texts[] = {"", std::string("\0", 1), "\x80\xff\x7f", std::string(65535, 'z')};
    // A map takes four keys; a multimap two keys with two pairs each.
    std::multimap<std::string, std::string> stored;
    for (int i = 0; i < 4; ++i) {
        const std::string& key = texts[unique ? i : i % 2];
        ASSERT_TRUE(m->ins_plain(xs(key), xs(texts[3 - i])));
        stored.emplace(key, texts[3 - i]);
    }
    auto loaded = make<typename TypeParam::template over<orin::xstr, orin::xstr>>();
    ASSERT_TRUE(load_into(*loaded, body_of(*m)));
    for (int i = 0; i < (unique ? 4 : 2); ++i) {
        SCOPED_TRACE(i);
        orin::xvector<orin::xstr> values;
        ASSERT_TRUE(loaded->get_value(xs(texts[i]), values));
        const auto [first, end] = stored.equal_range(texts[i]);
        ASSERT_EQ(values.size, static_cast<std::uint64_t>(std::distance(first, end)));
        std::uint64_t n = 0;
        for (auto p = first; p != end; ++p) EXPECT_EQ(str(values[n++]), p->second);
    }
}

TYPED_TEST(map_family_record, a_nan_key_in_a_body_is_refused_after_the_pairs_before_it) {
    auto refused = [](auto&& m, auto one, auto nan) {
        std::string body = u64_bytes(2);
        nosql::put_element(body, one);
        nosql::put_element(body, std::uint8_t{1});
        nosql::put_element(body, nan);
        nosql::put_element(body, std::uint8_t{2});
        EXPECT_FALSE(load_into(*m, body));
        EXPECT_EQ(m->size(), 1u);
        EXPECT_EQ(m->check_invariants(), "");
    };
    refused(make<typename TypeParam::template over<double, std::uint8_t>>(), 1.0,
            std::numeric_limits<double>::quiet_NaN());
    refused(make<typename TypeParam::template over<float, std::uint8_t>>(), 1.0f,
            std::numeric_limits<float>::quiet_NaN());
}

// ---- round trips over several pairs ----

template <typename Case>
class map_family_round_trip : public ::testing::Test {};
// A map's keys come from 300 elements, so its small key type is 16 bits.
using round_trip_cases = ::testing::Types<
    map_case<nosql::map_adt, orin::xstr, orin::xstr>, map_case<nosql::map_adt, orin::date, std::int32_t>,
    map_case<nosql::map_adt, orin::time, orin::date_time>, map_case<nosql::map_adt, orin::date_time, orin::xstr>,
    map_case<nosql::map_adt, float, std::uint64_t>, map_case<nosql::map_adt, std::int64_t, double>,
    map_case<nosql::map_adt, std::uint16_t, orin::time>, map_case<nosql::map_adt, double, orin::date>,
    map_case<nosql::multimap_adt, orin::xstr, orin::xstr>, map_case<nosql::multimap_adt, orin::date, std::int32_t>,
    map_case<nosql::multimap_adt, orin::time, orin::date_time>,
    map_case<nosql::multimap_adt, orin::date_time, orin::xstr>, map_case<nosql::multimap_adt, float, std::uint64_t>,
    map_case<nosql::multimap_adt, std::int64_t, double>, map_case<nosql::multimap_adt, std::uint8_t, orin::time>,
    map_case<nosql::multimap_adt, double, orin::date>>;
TYPED_TEST_SUITE(map_family_round_trip, round_trip_cases);

TYPED_TEST(map_family_round_trip, save_then_load_keeps_the_pairs_and_the_order_of_equal_keys) {
    using K = typename TypeParam::key;
    using V = typename TypeParam::value;
    // 300 pairs: a map's over 300 keys, a multimap's over 20 keys that
    // hold 15 values each in insertion order.
    const int keys = TypeParam::unique ? 300 : 20;
    auto m = make<typename TypeParam::container>();
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(m->ins_plain(element<K>((i * 7) % keys), element<V>(i)));
    const std::string body = body_of(*m);
    auto loaded = make<typename TypeParam::container>();
    std::size_t left = 1;
    ASSERT_TRUE(load_into(*loaded, body + "next", &left));
    EXPECT_EQ(left, 4u);  // exactly the body was consumed
    ASSERT_EQ(loaded->size(), 300u);
    EXPECT_EQ(loaded->check_invariants(), "");
    EXPECT_EQ(body_of(*loaded), body);
    for (int k = 0; k < keys; ++k) {
        orin::xvector<V> values;
        ASSERT_TRUE(loaded->get_value(element<K>(k), values));
        ASSERT_EQ(values.size, static_cast<std::uint64_t>(300 / keys));
        int n = 0;
        for (int i = 0; i < 300; ++i) {
            if ((i * 7) % keys == k) {
                EXPECT_TRUE(same(values[n++], element<V>(i))) << k << " " << i;
            }
        }
    }
}

// Every prefix of a body is refused (the sanitizer run checks the partly
// filled containers' destruction). A multimap keeps the complete pairs
// before the cut; a map, which checks the count against the bytes first,
// keeps at most those.
TYPED_TEST(map_family_round_trip, a_body_cut_at_any_byte_is_refused) {
    using K = typename TypeParam::key;
    using V = typename TypeParam::value;
    auto key_of = [](int i) { return element<K>(TypeParam::unique ? i : i % 2); };
    auto m = make<typename TypeParam::container>();
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(m->ins_plain(key_of(i), element<V>(i + 10)));
    const std::string body = body_of(*m);
    std::vector<std::size_t> pair_ends;  // where each complete pair ends
    for (int n = 1; n <= 4; ++n) {
        auto prefix = make<typename TypeParam::container>();
        for (int i = 0; i < n; ++i) ASSERT_TRUE(prefix->ins_plain(key_of(i), element<V>(i + 10)));
        pair_ends.push_back(body_of(*prefix).size());
    }
    for (std::size_t cut = 0; cut < body.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        auto loaded = make<typename TypeParam::container>();
        EXPECT_FALSE(load_into(*loaded, body.substr(0, cut)));
        std::uint64_t complete = 0;
        for (std::size_t end : pair_ends) complete += end <= cut ? 1 : 0;
        if (TypeParam::unique) {
            EXPECT_LE(loaded->size(), complete);
        } else {
            EXPECT_EQ(loaded->size(), complete);
        }
        EXPECT_EQ(loaded->check_invariants(), "");
    }
}

}  // namespace
