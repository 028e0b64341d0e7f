// The map's record in the database file: exact bytes, round trips over
// several key/value pairs, and loads of damaged bodies (every truncation,
// hostile counts and lengths, NaN keys) that fail cleanly.
#include "containers/map_adt.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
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
adt_ptr<nosql::map_adt<K, V>> new_map() {
    return adt_ptr<nosql::map_adt<K, V>>(new nosql::map_adt<K, V>());
}

std::string bytes(std::initializer_list<int> list) {
    std::string out;
    for (int b : list) out.push_back(static_cast<char>(b));
    return out;
}

// The body a save wrote, without the header.
template <typename K, typename V>
std::string body_of(nosql::map_adt<K, V>& m) {
    std::string record;
    EXPECT_TRUE(m.save(record));
    std::string header;
    m.write_header(header);
    EXPECT_EQ(record.compare(0, header.size(), header), 0);
    return record.substr(header.size());
}

template <typename K, typename V>
bool load_into(nosql::map_adt<K, V>& m, const std::string& body, std::size_t* left = nullptr) {
    orin::byte_reader in(body.data(), body.size());
    const bool ok = m.load(in);
    if (left != nullptr) *left = in.remaining();
    return ok;
}

TEST(map_record, empty_map_is_the_header_and_a_zero_count) {
    auto m = new_map<std::int32_t, orin::xstr>();
    std::string record = "x";
    ASSERT_TRUE(m->save(record));
    EXPECT_EQ(record, "x" + bytes({3, 0, 0, 0, 0, 0, 0, 0}) + "map" + bytes({2, 0, 0, 4, 2, 2}) +
                          bytes({0, 0, 0, 0, 0, 0, 0, 0}));
    auto loaded = new_map<std::int32_t, orin::xstr>();
    EXPECT_TRUE(load_into(*loaded, bytes({0, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_EQ(loaded->size(), 0u);
}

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
    auto enc = [](const auto& v) {
        std::string out;
        nosql::put_element(out, v);
        return out;
    };
    const orin::date d(2020, 10, 16);
    const orin::time t(17, 34, 36, 500000000);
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

// ---- round trips ----

template <typename P>
class map_round_trip : public ::testing::Test {};
template <typename K, typename V>
struct pair_of {
    using key = K;
    using value = V;
};
using pairs = ::testing::Types<pair_of<orin::xstr, orin::xstr>, pair_of<orin::date, std::int32_t>,
                               pair_of<orin::time, orin::date_time>, pair_of<orin::date_time, orin::xstr>,
                               pair_of<float, std::uint64_t>, pair_of<std::int64_t, double>,
                               pair_of<std::uint16_t, orin::time>, pair_of<double, orin::date>>;
TYPED_TEST_SUITE(map_round_trip, pairs);

TYPED_TEST(map_round_trip, save_then_load_gives_the_same_elements_in_order) {
    using K = typename TypeParam::key;
    using V = typename TypeParam::value;
    auto m = new_map<K, V>();
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(m->ins_plain(element<K>((i * 7) % 300), element<V>(i)));
    const std::string body = body_of(*m);
    auto loaded = new_map<K, V>();
    std::size_t left = 1;
    ASSERT_TRUE(load_into(*loaded, body + "next", &left));
    EXPECT_EQ(left, 4u);  // exactly the body was consumed
    ASSERT_EQ(loaded->size(), 300u);
    EXPECT_EQ(loaded->tree.check_invariants(), "");
    EXPECT_EQ(body_of(*loaded), body);
    for (int i = 0; i < 300; ++i) {
        orin::xvector<V> values;
        ASSERT_TRUE(loaded->get_value(element<K>((i * 7) % 300), values));
        EXPECT_TRUE(same(values[0], element<V>(i)));
    }
}

// Every prefix of a body is refused, with nothing leaked (the sanitizer run
// checks the partly filled maps' destruction).
TYPED_TEST(map_round_trip, a_body_cut_at_any_byte_is_refused) {
    using K = typename TypeParam::key;
    using V = typename TypeParam::value;
    auto m = new_map<K, V>();
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(m->ins_plain(element<K>(i), element<V>(i + 10)));
    const std::string body = body_of(*m);
    for (std::size_t cut = 0; cut < body.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        auto loaded = new_map<K, V>();
        EXPECT_FALSE(load_into(*loaded, body.substr(0, cut)));
        EXPECT_LE(loaded->size(), 4u);
        EXPECT_EQ(loaded->tree.check_invariants(), "");
    }
}

TEST(map_record, special_strings_survive_byte_for_byte) {
    auto m = new_map<orin::xstr, orin::xstr>();
    const std::string texts[] = {"", std::string("\0", 1), "\x80\xff\x7f", std::string(65535, 'z')};
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(m->ins_plain(xs(texts[i]), xs(texts[3 - i])));
    auto loaded = new_map<orin::xstr, orin::xstr>();
    ASSERT_TRUE(load_into(*loaded, body_of(*m)));
    for (int i = 0; i < 4; ++i) {
        orin::xvector<orin::xstr> values;
        ASSERT_TRUE(loaded->get_value(xs(texts[i]), values));
        EXPECT_EQ(str(values[0]), texts[3 - i]);
    }
}

// ---- bodies that no save writes ----

std::string u64_bytes(std::uint64_t v) {
    std::string out;
    nosql::put_u64(out, v);
    return out;
}

std::string i32_pair(std::int32_t k, std::int32_t v) {
    std::string out;
    nosql::put_element(out, k);
    nosql::put_element(out, v);
    return out;
}

TEST(map_record, unsorted_records_and_repeated_keys_load_as_inserts) {
    auto m = new_map<std::int32_t, std::int32_t>();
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
    EXPECT_FALSE(load_into(*s, u64_bytes(1) + u64_bytes(std::uint64_t{1} << 60) + "abc"));
    const std::string too_long = u64_bytes(1) + u64_bytes(65536) + std::string(65536, 'a') + "\x01";
    EXPECT_FALSE(load_into(*s, too_long));
    EXPECT_EQ(s->size(), 0u);
}

TEST(map_record, a_nan_key_in_a_body_is_refused) {
    auto m = new_map<double, std::uint8_t>();
    std::string body = u64_bytes(2);
    nosql::put_element(body, 1.0);
    nosql::put_element(body, std::uint8_t{1});
    nosql::put_element(body, std::numeric_limits<double>::quiet_NaN());
    nosql::put_element(body, std::uint8_t{2});
    EXPECT_FALSE(load_into(*m, body));
    EXPECT_EQ(m->tree.check_invariants(), "");
}

TEST(map_record, negative_zero_and_nan_values_keep_their_bits) {
    auto m = new_map<std::int8_t, double>();
    ASSERT_TRUE(m->ins_plain(1, -0.0));
    ASSERT_TRUE(m->ins_plain(2, std::numeric_limits<double>::quiet_NaN()));
    auto loaded = new_map<std::int8_t, double>();
    ASSERT_TRUE(load_into(*loaded, body_of(*m)));
    EXPECT_EQ(body_of(*loaded), body_of(*m));
}

}  // namespace
