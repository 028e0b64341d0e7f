// Records of the sequence kinds in the database file: exact bytes, round
// trips of every kind over integer, string and date/time elements, and
// damaged bodies (every truncation, hostile counts and lengths, NaN in a
// heap) that fail cleanly.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "containers/deque_adt.h"
#include "containers/element_codec.h"
#include "containers/heap_adt.h"
#include "containers/queue_adt.h"
#include "containers/stack_adt.h"
#include "containers/vec_adt.h"
#include "sequence_test_util.h"

namespace {

namespace nosql = orin::db::nosql::nosql_db;
using vyr_test::body_of;
using vyr_test::bytes;
using vyr_test::element;
using vyr_test::load_into;
using vyr_test::make;
using vyr_test::same;
using vyr_test::xs;

// An empty string vector's record is pinned byte for byte, then the bodies of strings, 16-bit
// integers and a date; any change to the encoding breaks this test.
TEST(SequenceRecord, PinsTheBytes) {
    auto v = make<nosql::vec_adt<orin::xstr, std::uint8_t>>();
    std::string record;
    ASSERT_TRUE(v->save(record));
    EXPECT_EQ(record, bytes({6, 0, 0, 0, 0, 0, 0, 0}) + "vector" + bytes({4, 2, 2, 0, 1, 0}) +
                          bytes({0, 0, 0, 0, 0, 0, 0, 0}));
    // An empty string is stored as a zero length with no bytes, so it still takes its eight-byte
    // prefix.
    v->ins_last(xs(""));
    v->ins_last(xs("abc"));
    EXPECT_EQ(body_of(*v), bytes({2, 0, 0, 0, 0, 0, 0, 0}) + bytes({0, 0, 0, 0, 0, 0, 0, 0}) +
                               bytes({3, 0, 0, 0, 0, 0, 0, 0}) + "abc");
    auto q = make<nosql::queue_adt<std::int16_t, std::uint8_t>>();
    q->ins_last(-2);
    q->ins_last(0x0102);
    // An eight-byte element count, then each int16 in little-endian order: -2 becomes fe ff and
    // 0x0102 becomes 02 01.
    EXPECT_EQ(body_of(*q), bytes({2, 0, 0, 0, 0, 0, 0, 0, 0xfe, 0xff, 2, 1}));
    auto h = make<nosql::heap_adt<orin::date, std::uint8_t>>();
    h->ins_plain(orin::date(2024, 2, 29), 0);
    EXPECT_EQ(body_of(*h), bytes({1, 0, 0, 0, 0, 0, 0, 0, 0xe8, 0x07, 2, 29}));
}

// Saves a container of each kind holding `count` elements of K and loads
// the body into a fresh one; the elements and their order must come back.
template <typename C, typename K>
void round_trip(const std::vector<K>& values, bool (*add)(C&, const K&)) {
    auto original = make<C>();
    // add must succeed for every value before the body is taken and loaded into a fresh container
    // of the same kind.
    for (const K& v : values) ASSERT_TRUE(add(*original, v));
    const std::string body = body_of(*original);
    auto loaded = make<C>();
    ASSERT_TRUE(load_into(*loaded, body));
    const std::vector<K> want = vyr_test::all_of(*original);
    const std::vector<K> got = vyr_test::all_of(*loaded);
    ASSERT_EQ(got.size(), want.size());
    // Elements are compared with same, one by one, and the index is streamed on failure.
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(same(got[i], want[i])) << i;
    // Saving the loaded container must give the same bytes, so a load keeps order as well as
    // content.
    EXPECT_EQ(body_of(*loaded), body);
}

template <typename K>
class SequenceRoundTrip : public ::testing::Test {};

using round_trip_types = ::testing::Types<std::int8_t, std::uint64_t, double, orin::xstr, orin::date, orin::time,
                                          orin::date_time>;
TYPED_TEST_SUITE(SequenceRoundTrip, round_trip_types);

TYPED_TEST(SequenceRoundTrip, EveryKindComesBackInItsOrder) {
    using K = TypeParam;
    std::vector<K> values;
    // 3 appears twice and the values are out of order, so a round trip that sorted or dropped
    // repeats would fail.
    for (int i : {7, 3, 9, 1, 3, 250, 0, 42}) values.push_back(element<K>(i));
    round_trip<nosql::vec_adt<K, std::uint8_t>, K>(values, [](auto& c, const K& v) { return c.ins_last(v); });
    round_trip<nosql::stack_adt<K, std::uint8_t>, K>(values, [](auto& c, const K& v) { return c.ins_last(v); });
    round_trip<nosql::queue_adt<K, std::uint8_t>, K>(values, [](auto& c, const K& v) { return c.ins_last(v); });
    // The deque is filled at the front, so it holds the values reversed and must come back
    // reversed.
    round_trip<nosql::deque_adt<K, std::uint8_t>, K>(values, [](auto& c, const K& v) { return c.ins_first(v); });
    // The heap's order is its own array order, and the round trip checks that this order comes
    // back too.
    round_trip<nosql::heap_adt<K, std::uint8_t>, K>(values,
                                                    [](auto& c, const K& v) { return c.ins_plain(v, 0); });
}

TEST(SequenceRecord, LoadAppendsToWhatIsThere) {
    auto v = make<nosql::vec_adt<std::int32_t, std::uint8_t>>();
    v->ins_last(1);
    // A one-element body loaded into a vector that already holds 1 appends to it, giving {1, 2}.
    ASSERT_TRUE(load_into(*v, bytes({1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0})));
    EXPECT_EQ(vyr_test::all_of(*v), (std::vector<std::int32_t>{1, 2}));
    auto q = make<nosql::queue_adt<std::int32_t, std::uint8_t>>();
    ASSERT_TRUE(load_into(*q, bytes({2, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0})));
    EXPECT_TRUE(q->del_first());  // the oldest at the save leaves first
    std::int32_t head = 0;
    EXPECT_TRUE(q->get_first(head));
    EXPECT_EQ(head, 6);
}

// Every proper prefix of a good body is refused by every kind.
TEST(SequenceRecord, EveryTruncationIsRefused) {
    // Count 2, then strings of length 1 and 2. Each cut ends inside a count, a length or the
    // string bytes.
    const std::string body = bytes({2, 0, 0, 0, 0, 0, 0, 0}) + bytes({1, 0, 0, 0, 0, 0, 0, 0}) + "a" +
                             bytes({2, 0, 0, 0, 0, 0, 0, 0}) + "bc";
    // n runs from 0, the empty body, to one byte short of the whole.
    for (std::size_t n = 0; n < body.size(); ++n) {
        SCOPED_TRACE(n);
        const std::string cut = body.substr(0, n);
        EXPECT_FALSE(load_into(*make<nosql::vec_adt<orin::xstr, std::uint8_t>>(), cut));
        EXPECT_FALSE(load_into(*make<nosql::stack_adt<orin::xstr, std::uint8_t>>(), cut));
        EXPECT_FALSE(load_into(*make<nosql::heap_adt<orin::xstr, std::uint8_t>>(), cut));
        EXPECT_FALSE(load_into(*make<nosql::deque_adt<orin::xstr, std::uint8_t>>(), cut));
        EXPECT_FALSE(load_into(*make<nosql::queue_adt<orin::xstr, std::uint8_t>>(), cut));
    }
    // The full body loads, so the refusals above come from the cut and not the content.
    EXPECT_TRUE(load_into(*make<nosql::deque_adt<orin::xstr, std::uint8_t>>(), body));
}

TEST(SequenceRecord, HostileCountsLengthsAndNaNAreRefused) {
    // A huge count followed by only four bytes. The load must fail, and the vector stays empty
    // with no capacity.
    const std::string huge_count = bytes({0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f, 1, 2, 3, 4});
    auto v = make<nosql::vec_adt<std::int32_t, std::uint8_t>>();
    EXPECT_FALSE(load_into(*v, huge_count));
    EXPECT_EQ(v->size(), 0u);
    EXPECT_EQ(v->elements.capacity, 0u);  // nothing was allocated for it
    auto s = make<nosql::queue_adt<orin::xstr, std::uint8_t>>();
    // One string whose eight-byte length has every byte 0xff, with nothing after it.
    EXPECT_FALSE(load_into(*s, bytes({1, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff})));
    std::string over_long = bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0});  // 65536 bytes follow
    over_long += std::string(65536, 'x');
    // Refused even though all 65536 bytes are present. The same queue s is reused and stays empty
    // after both failures.
    EXPECT_FALSE(load_into(*s, over_long));
    EXPECT_EQ(s->size(), 0u);
    std::string nan_body = bytes({2, 0, 0, 0, 0, 0, 0, 0});
    nosql::put_element(nan_body, 1.0);
    nosql::put_element(nan_body, std::nan(""));
    // The heap refuses a NaN among its elements, while a vector keeps it.
    EXPECT_FALSE(load_into(*make<nosql::heap_adt<double, std::uint8_t>>(), nan_body));
    EXPECT_TRUE(load_into(*make<nosql::vec_adt<double, std::uint8_t>>(), nan_body));  // stored as given
}

}  // namespace
