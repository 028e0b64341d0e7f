// The multimap's record in the database file: exact bytes, round trips
// that keep the order of equal keys over several key/value pairs, and loads
// of damaged bodies (every truncation, hostile counts and lengths, NaN keys)
// that fail cleanly and keep the pairs read before the damage.
#include "containers/multimap_adt.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "container_test_util.h"
#include "containers/element_codec.h"

namespace {

namespace nosql = orin::db::nosql::nosql_db;
using vyr_test::adt_ptr;
using vyr_test::element;
using vyr_test::same;
using vyr_test::str;
using vyr_test::xs;

template <typename K, typename V>
adt_ptr<nosql::multimap_adt<K, V>> new_multimap() {
    return adt_ptr<nosql::multimap_adt<K, V>>(new nosql::multimap_adt<K, V>());
}

std::string bytes(std::initializer_list<int> list) {
    std::string out;
    for (int b : list) out.push_back(static_cast<char>(b));
    return out;
}

std::string u64_bytes(std::uint64_t v) {
    std::string out;
    nosql::put_u64(out, v);
    return out;
}

// The body a save wrote, without the header.
template <typename K, typename V>
std::string body_of(nosql::multimap_adt<K, V>& m) {
    std::string record;
    EXPECT_TRUE(m.save(record));
    std::string header;
    m.write_header(header);
    EXPECT_EQ(record.compare(0, header.size(), header), 0);
    return record.substr(header.size());
}

template <typename K, typename V>
bool load_into(nosql::multimap_adt<K, V>& m, const std::string& body, std::size_t* left = nullptr) {
    orin::byte_reader in(body.data(), body.size());
    const bool ok = m.load(in);
    if (left != nullptr) *left = in.remaining();
    return ok;
}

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
    EXPECT_EQ(record.size(), 57u);
    EXPECT_EQ(record, expected);
}

TEST(multimap_record, empty_multimap_is_the_header_and_a_zero_count) {
    auto m = new_multimap<std::int32_t, orin::xstr>();
    std::string header;
    m->write_header(header);
    EXPECT_EQ(body_of(*m), std::string(8, '\0'));
    EXPECT_EQ(header.size(), 22u);
    auto loaded = new_multimap<std::int32_t, orin::xstr>();
    EXPECT_TRUE(load_into(*loaded, std::string(8, '\0')));
    EXPECT_EQ(loaded->size(), 0u);
}

TEST(multimap_record, elements_take_their_fixed_widths) {
    auto small = new_multimap<std::int8_t, std::uint8_t>();
    ASSERT_TRUE(small->ins_plain(-1, 255));
    EXPECT_EQ(body_of(*small), u64_bytes(1) + bytes({0xff, 0xff}));

    auto dates = new_multimap<orin::date, orin::time>();
    ASSERT_TRUE(dates->ins_plain(orin::date(2024, 2, 29), orin::time(17, 34, 36, 5)));
    EXPECT_EQ(body_of(*dates), u64_bytes(1) + bytes({0xe8, 0x07, 0x02, 0x1d, 0x11, 0x22, 0x24, 0x05, 0, 0, 0}));

    auto times = new_multimap<orin::time, orin::date_time>();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(times->ins_plain(element<orin::time>(i % 2), element<orin::date_time>(i)));
    EXPECT_EQ(body_of(*times).size(), 8u + 18u * 5u);
}

// ---- round trips ----

template <typename P>
class multimap_round_trip : public ::testing::Test {};
template <typename K, typename V>
struct pair_of {
    using key = K;
    using value = V;
};
using pairs = ::testing::Types<pair_of<orin::xstr, orin::xstr>, pair_of<orin::date, std::int32_t>,
                               pair_of<orin::time, orin::date_time>, pair_of<orin::date_time, orin::xstr>,
                               pair_of<float, std::uint64_t>, pair_of<std::int64_t, double>,
                               pair_of<std::uint8_t, orin::time>, pair_of<double, orin::date>>;
TYPED_TEST_SUITE(multimap_round_trip, pairs);

TYPED_TEST(multimap_round_trip, save_then_load_keeps_the_order_of_equal_keys) {
    using K = typename TypeParam::key;
    using V = typename TypeParam::value;
    auto m = new_multimap<K, V>();
    // 300 pairs over 20 keys: each key holds 15 values in insertion order.
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(m->ins_plain(element<K>((i * 7) % 20), element<V>(i)));
    const std::string body = body_of(*m);
    auto loaded = new_multimap<K, V>();
    std::size_t left = 1;
    ASSERT_TRUE(load_into(*loaded, body + "next", &left));
    EXPECT_EQ(left, 4u);  // exactly the body was consumed
    ASSERT_EQ(loaded->size(), 300u);
    EXPECT_EQ(loaded->tree.check_invariants(), "");
    EXPECT_EQ(body_of(*loaded), body);
    for (int k = 0; k < 20; ++k) {
        orin::xvector<V> values;
        ASSERT_TRUE(loaded->get_value(element<K>(k), values));
        ASSERT_EQ(values.size, 15u);
        int n = 0;
        for (int i = 0; i < 300; ++i) {
            if ((i * 7) % 20 == k) {
                EXPECT_TRUE(same(values[n++], element<V>(i))) << k << " " << i;
            }
        }
    }
}

// Every prefix of a body is refused; the complete pairs before the cut stay
// (the sanitizer run checks the partly filled multimaps' destruction).
TYPED_TEST(multimap_round_trip, a_body_cut_at_any_byte_keeps_the_pairs_before_the_cut) {
    using K = typename TypeParam::key;
    using V = typename TypeParam::value;
    auto m = new_multimap<K, V>();
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(m->ins_plain(element<K>(i % 2), element<V>(i + 10)));
    const std::string body = body_of(*m);
    std::vector<std::size_t> pair_ends;  // where each complete pair ends
    for (int n = 1; n <= 4; ++n) {
        auto prefix = new_multimap<K, V>();
        for (int i = 0; i < n; ++i) ASSERT_TRUE(prefix->ins_plain(element<K>(i % 2), element<V>(i + 10)));
        pair_ends.push_back(body_of(*prefix).size());
    }
    for (std::size_t cut = 0; cut < body.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        auto loaded = new_multimap<K, V>();
        EXPECT_FALSE(load_into(*loaded, body.substr(0, cut)));
        std::uint64_t complete = 0;
        for (std::size_t end : pair_ends) complete += end <= cut ? 1 : 0;
        EXPECT_EQ(loaded->size(), complete);
        EXPECT_EQ(loaded->tree.check_invariants(), "");
    }
}

TEST(multimap_record, special_strings_survive_byte_for_byte) {
    auto m = new_multimap<orin::xstr, orin::xstr>();
    const std::string texts[] = {"", std::string("\0", 1), "\x80\xff\x7f", std::string(65535, 'z')};
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(m->ins_plain(xs(texts[i % 2]), xs(texts[3 - i])));
    auto loaded = new_multimap<orin::xstr, orin::xstr>();
    ASSERT_TRUE(load_into(*loaded, body_of(*m)));
    orin::xvector<orin::xstr> values;
    ASSERT_TRUE(loaded->get_value(xs(texts[0]), values));
    ASSERT_TRUE(loaded->get_value(xs(texts[1]), values));
    ASSERT_EQ(values.size, 4u);
    EXPECT_EQ(str(values[0]), texts[3]);
    EXPECT_EQ(str(values[1]), texts[1]);
    EXPECT_EQ(str(values[2]), texts[2]);
    EXPECT_EQ(str(values[3]), texts[0]);
}

TEST(multimap_record, negative_zero_keys_and_nan_values_keep_their_bits) {
    auto m = new_multimap<double, double>();
    ASSERT_TRUE(m->ins_plain(-0.0, std::numeric_limits<double>::quiet_NaN()));
    ASSERT_TRUE(m->ins_plain(+0.0, -0.0));
    ASSERT_TRUE(m->ins_plain(-0.0, std::numeric_limits<double>::signaling_NaN()));
    auto loaded = new_multimap<double, double>();
    ASSERT_TRUE(load_into(*loaded, body_of(*m)));
    EXPECT_EQ(body_of(*loaded), body_of(*m));
}

// ---- bodies that no save writes ----

std::string i32_pair(std::int32_t k, std::int32_t v) {
    std::string out;
    nosql::put_element(out, k);
    nosql::put_element(out, v);
    return out;
}

TEST(multimap_record, unsorted_records_load_as_inserts_in_file_order) {
    auto m = new_multimap<std::int32_t, std::int32_t>();
    const std::string body = u64_bytes(4) + i32_pair(9, 90) + i32_pair(-1, 10) + i32_pair(9, 99) + i32_pair(9, 1);
    ASSERT_TRUE(load_into(*m, body));
    EXPECT_EQ(m->size(), 4u);
    orin::xvector<std::int32_t> values;
    ASSERT_TRUE(m->get_value(9, values));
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
        EXPECT_FALSE(load_into(*m, r.body));
        EXPECT_EQ(m->size(), r.kept);
    }
}

TEST(multimap_record, hostile_string_lengths_are_refused_before_allocating) {
    auto s = new_multimap<orin::xstr, std::uint8_t>();
    EXPECT_FALSE(load_into(*s, u64_bytes(1) + u64_bytes(~std::uint64_t{0}) + "abc"));
    EXPECT_FALSE(load_into(*s, u64_bytes(1) + u64_bytes(std::uint64_t{1} << 60) + "abc"));
    const std::string too_long = u64_bytes(1) + u64_bytes(65536) + std::string(65536, 'a') + "\x01";
    EXPECT_FALSE(load_into(*s, too_long));
    EXPECT_EQ(s->size(), 0u);
    auto v = new_multimap<std::uint8_t, orin::xstr>();
    EXPECT_FALSE(load_into(*v, u64_bytes(2) + bytes({1, 0, 0, 0, 0, 0, 0, 0, 0}) + bytes({1}) + u64_bytes(9) + "ab"));
    EXPECT_EQ(v->size(), 1u);  // the empty string of the first pair is no short read
}

TEST(multimap_record, a_nan_key_in_a_body_is_refused) {
    auto m = new_multimap<float, std::uint8_t>();
    std::string body = u64_bytes(2);
    nosql::put_element(body, 1.0f);
    nosql::put_element(body, std::uint8_t{1});
    nosql::put_element(body, std::numeric_limits<float>::quiet_NaN());
    nosql::put_element(body, std::uint8_t{2});
    EXPECT_FALSE(load_into(*m, body));
    EXPECT_EQ(m->size(), 1u);
    EXPECT_EQ(m->tree.check_invariants(), "");
}

TEST(multimap_record, fields_are_stored_as_read_without_validation) {
    auto m = new_multimap<orin::date, std::uint8_t>();
    const std::string body = u64_bytes(2) + bytes({0xe8, 0x07, 13, 40, 1}) + bytes({0xe8, 0x07, 12, 31, 2});
    ASSERT_TRUE(load_into(*m, body));
    orin::date max;
    ASSERT_TRUE(m->get_max(max));
    EXPECT_EQ(static_cast<int>(max.month), 13);  // month 13 sorts after month 12
    EXPECT_EQ(body_of(*m), body.substr(0, 8) + body.substr(13) + body.substr(8, 5));
}

}  // namespace
