// The hashmap and hashtable over each integer key width, through their
// interface slots: insert, lookups, value updates, re-keys and deletes at
// both ends of the slot range and just outside it; the slot count as size;
// refusals that change nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "containers/element_rules.h"
#include "hash_test_util.h"

namespace {

namespace nosql = orin::db::nosql::nosql_db;
using nosql::container_kind;
using vyr_test::make_hash;
using vyr_test::make_hashmap;
using vyr_test::make_hashtable;
using vyr_test::str;
using vyr_test::to_vector;
using vyr_test::xs;

// Keys named by their offset from the type's minimum: offsets 0 and 9 are the first and last of
// ten slots, offset 10 is the first key outside, and the maximum is far outside. For int8 these
// are -128, -119, -118 and 127.
template <typename K>
struct keys_of_ten_slots {
    static constexpr K lowest = std::numeric_limits<K>::min();
    static constexpr K last_in = static_cast<K>(lowest + 9);
    static constexpr K first_out = static_cast<K>(lowest + 10);
    static constexpr K highest = std::numeric_limits<K>::max();
};

template <typename K>
class hash_kinds : public testing::Test {};

using integer_keys = testing::Types<std::int8_t, std::int16_t, std::int32_t, std::int64_t, std::uint8_t,
                                    std::uint16_t, std::uint32_t, std::uint64_t>;
// Every test in the suite runs once for each of the eight signed and unsigned integer key widths.
TYPED_TEST_SUITE(hash_kinds, integer_keys);

TYPED_TEST(hash_kinds, hashmap_at_the_ends_of_ten_slots) {
    using K = TypeParam;
    using keys = keys_of_ten_slots<K>;
    auto m = make_hashmap<K, std::int32_t>("10");
    EXPECT_EQ(m->size(), 10u);

    EXPECT_TRUE(m->ins_plain(keys::lowest, -1));
    EXPECT_TRUE(m->ins_plain(keys::last_in, 9));
    EXPECT_FALSE(m->ins_plain(keys::first_out, 10));
    EXPECT_FALSE(m->ins_plain(keys::highest, 11));
    EXPECT_FALSE(m->ins_plain(keys::lowest, 12));  // present: the value stays

    // get_all, get_eq and the value reads append to their output. After the two keys from get_all,
    // get_eq adds last_in as the third entry, and the two failed lookups add nothing.
    orin::xvector<K> found;
    EXPECT_TRUE(m->get_all(found));
    EXPECT_EQ(to_vector(found), (std::vector<K>{keys::lowest, keys::last_in}));
    EXPECT_TRUE(m->get_eq(keys::last_in, found));
    EXPECT_FALSE(m->get_eq(keys::first_out, found));
    EXPECT_FALSE(m->get_eq(static_cast<K>(keys::lowest + 1), found));
    EXPECT_EQ(found.size, 3u);
    EXPECT_EQ(found[2], keys::last_in);

    orin::xvector<std::int32_t> values;
    EXPECT_TRUE(m->get_value(keys::lowest, values));
    EXPECT_FALSE(m->get_value(keys::first_out, values));
    EXPECT_TRUE(m->set_value(keys::last_in, 90));
    EXPECT_FALSE(m->set_value(keys::first_out, 100));
    EXPECT_FALSE(m->set_value(static_cast<K>(keys::lowest + 1), 100));  // never creates
    EXPECT_TRUE(m->get_value(keys::last_in, values));
    EXPECT_EQ(to_vector(values), (std::vector<std::int32_t>{-1, 90}));

    // get_count also reports the 10 slots, not the 2 stored keys.
    std::uint64_t count = 0;
    EXPECT_TRUE(m->get_count(count));
    EXPECT_EQ(count, 10u);

    // A re-key is refused when either the source or the target is outside the slots. Moving lowest
    // to lowest+1 carries its value -1 along.
    EXPECT_FALSE(m->set_eq(keys::lowest, keys::first_out));
    EXPECT_FALSE(m->set_eq(keys::first_out, keys::lowest));
    EXPECT_TRUE(m->set_eq(keys::lowest, static_cast<K>(keys::lowest + 1)));
    EXPECT_FALSE(m->get_eq(keys::lowest, found));
    // The output is cleared so that only the moved value is read.
    values.resize(0);
    EXPECT_TRUE(m->get_value(static_cast<K>(keys::lowest + 1), values));
    EXPECT_EQ(to_vector(values), std::vector<std::int32_t>{-1});

    // A second delete of the same key and a delete outside the slots are refused. del_all keeps
    // the slot count, and the slots take inserts again.
    EXPECT_TRUE(m->del_eq(keys::last_in));
    EXPECT_FALSE(m->del_eq(keys::last_in));
    EXPECT_FALSE(m->del_eq(keys::first_out));
    EXPECT_TRUE(m->del_all());
    found.resize(0);
    EXPECT_TRUE(m->get_all(found));
    EXPECT_EQ(found.size, 0u);
    EXPECT_EQ(m->size(), 10u);
    EXPECT_TRUE(m->ins_plain(keys::last_in, 1));
}

// The hashtable follows the same key rules but holds no values, so get_value and set_value always
// refuse.
TYPED_TEST(hash_kinds, hashtable_at_the_ends_of_ten_slots) {
    using K = TypeParam;
    using keys = keys_of_ten_slots<K>;
    auto t = make_hashtable<K>("10");
    EXPECT_EQ(t->size(), 10u);

    EXPECT_TRUE(t->ins_plain(keys::lowest, 0));
    EXPECT_TRUE(t->ins_plain(keys::last_in, 0));
    EXPECT_FALSE(t->ins_plain(keys::first_out, 0));
    EXPECT_FALSE(t->ins_plain(keys::highest, 0));
    EXPECT_FALSE(t->ins_plain(keys::lowest, 0));

    orin::xvector<K> found;
    EXPECT_TRUE(t->get_all(found));
    EXPECT_EQ(to_vector(found), (std::vector<K>{keys::lowest, keys::last_in}));
    found.resize(0);
    EXPECT_TRUE(t->get_eq(keys::lowest, found));
    EXPECT_FALSE(t->get_eq(keys::first_out, found));
    EXPECT_EQ(to_vector(found), std::vector<K>{keys::lowest});

    orin::xvector<std::uint8_t> values;
    EXPECT_FALSE(t->get_value(keys::lowest, values));
    EXPECT_FALSE(t->set_value(keys::lowest, 1));
    std::uint64_t count = 0;
    EXPECT_TRUE(t->get_count(count));
    EXPECT_EQ(count, 10u);

    EXPECT_FALSE(t->set_eq(keys::last_in, keys::first_out));
    // last_in goes to last_in-1, which then goes onto lowest, a key already stored. The move
    // succeeds and leaves a single key, lowest.
    EXPECT_TRUE(t->set_eq(keys::last_in, static_cast<K>(keys::last_in - 1)));
    EXPECT_TRUE(t->set_eq(static_cast<K>(keys::last_in - 1), keys::lowest));  // onto a present key
    found.resize(0);
    EXPECT_TRUE(t->get_all(found));
    EXPECT_EQ(to_vector(found), std::vector<K>{keys::lowest});

    EXPECT_TRUE(t->del_eq(keys::lowest));
    EXPECT_FALSE(t->del_eq(keys::lowest));
    EXPECT_FALSE(t->del_eq(keys::first_out));
    EXPECT_TRUE(t->del_all());
    EXPECT_EQ(t->size(), 10u);
}

// Tables over the whole key range of the narrow widths take both extremes
// and list them in key order.
TYPED_TEST(hash_kinds, full_narrow_tables_take_every_key) {
    using K = TypeParam;
    // Only the widths of up to 16 bits are built at max_slot_count. The keys are inserted high
    // first, yet each get_all lists them low, next, high; both calls append to one vector, so it
    // holds six keys.
    if constexpr (sizeof(K) <= 2) {
        const std::string slots = std::to_string(nosql::max_slot_count<K>());
        auto t = make_hashtable<K>(slots);
        auto m = make_hashmap<K, orin::xstr>(slots);
        const K low = std::numeric_limits<K>::min();
        const K high = std::numeric_limits<K>::max();
        const K next = static_cast<K>(low + 1);
        for (K k : {high, next, low}) {
            EXPECT_TRUE(t->ins_plain(k, 0));
            EXPECT_TRUE(m->ins_plain(k, xs("v")));
        }
        orin::xvector<K> keys;
        EXPECT_TRUE(t->get_all(keys));
        EXPECT_TRUE(m->get_all(keys));
        EXPECT_EQ(to_vector(keys), (std::vector<K>{low, next, high, low, next, high}));
    } else {
        GTEST_SKIP() << "a full table of this width is not built in a unit test";
    }
}

// Moving key 1 onto the present key 2 gives key 2 the value "one" and drops key 1, leaving a
// single key. A move of a key onto itself succeeds, and the slot count stays 100.
TEST(hashmap, a_moved_value_replaces_the_one_under_the_target) {
    auto m = make_hashmap<std::uint16_t, orin::xstr>("100");
    ASSERT_TRUE(m->ins_plain(1, xs("one")));
    ASSERT_TRUE(m->ins_plain(2, xs("two")));
    EXPECT_TRUE(m->set_eq(1, 2));
    orin::xvector<orin::xstr> values;
    EXPECT_FALSE(m->get_value(1, values));
    EXPECT_TRUE(m->get_value(2, values));
    ASSERT_EQ(values.size, 1u);
    EXPECT_EQ(str(values[0]), "one");
    orin::xvector<std::uint16_t> keys;
    m->get_all(keys);
    EXPECT_EQ(keys.size, 1u);
    EXPECT_TRUE(m->set_eq(2, 2));
    EXPECT_EQ(m->size(), 100u);
}

// A string read out earlier keeps its bytes after the stored value is overwritten with a shorter
// one and after the key is deleted.
TEST(hashmap, values_read_out_are_copies) {
    auto m = make_hashmap<std::int64_t, orin::xstr>("4");
    const std::int64_t k = std::numeric_limits<std::int64_t>::min();
    ASSERT_TRUE(m->ins_plain(k, xs("long text here")));
    orin::xvector<orin::xstr> values;
    ASSERT_TRUE(m->get_value(k, values));
    ASSERT_TRUE(m->set_value(k, xs("ab")));
    EXPECT_EQ(str(values[0]), "long text here");
    ASSERT_TRUE(m->get_value(k, values));
    EXPECT_EQ(str(values[1]), "ab");
    EXPECT_EQ(values[1].size, 2u);
    ASSERT_TRUE(m->del_eq(k));
    EXPECT_EQ(str(values[1]), "ab");
}

// A string that a result cell could not hold whole is never stored.
TEST(hashmap, strings_over_the_cell_limit_are_refused) {
    // max_stored_string_bytes bytes are stored and one more byte is refused, both on insert and on
    // update. The read-back length shows the refused update left the longest value in place.
    auto m = make_hashmap<std::uint8_t, orin::xstr>("8");
    const orin::xstr longest = xs(std::string(nosql::max_stored_string_bytes, 'a'));
    const orin::xstr too_long = xs(std::string(nosql::max_stored_string_bytes + 1, 'a'));
    EXPECT_FALSE(m->ins_plain(1, too_long));
    EXPECT_TRUE(m->ins_plain(1, longest));
    EXPECT_FALSE(m->set_value(1, too_long));
    orin::xvector<orin::xstr> values;
    ASSERT_TRUE(m->get_value(1, values));
    EXPECT_EQ(values[0].size, nosql::max_stored_string_bytes);
}

// Slot counts of "abc" and "-5" both give zero slots. Each insert is refused, while get_all,
// get_count (which overwrites the 7 with 0) and del_all still succeed.
TEST(hash_kinds_slots, a_count_that_is_no_number_gives_a_table_that_refuses_every_key) {
    auto m = make_hashmap<std::uint32_t, double>("abc");
    auto t = make_hashtable<std::int16_t>("-5");
    EXPECT_EQ(m->size(), 0u);
    EXPECT_EQ(t->size(), 0u);
    EXPECT_FALSE(m->ins_plain(0, 1.0));
    EXPECT_FALSE(t->ins_plain(std::numeric_limits<std::int16_t>::min(), 0));
    orin::xvector<std::uint32_t> keys;
    EXPECT_TRUE(m->get_all(keys));
    EXPECT_EQ(keys.size, 0u);
    std::uint64_t count = 7;
    EXPECT_TRUE(t->get_count(count));
    EXPECT_EQ(count, 0u);
    EXPECT_TRUE(m->del_all());
}

// A hashtable declared with a string value type but built over u8 values refuses ins_plain, while
// get_all and the four-slot size still work.
TEST(hashtable, built_for_another_value_type_refuses_plain_inserts_only) {
    auto t = make_hash<nosql::ht_adt<std::uint8_t, std::uint8_t>>(container_kind::hashtable, "u08", "string", "4");
    EXPECT_FALSE(t->ins_plain(1, 0));
    orin::xvector<std::uint8_t> keys;
    EXPECT_TRUE(t->get_all(keys));
    EXPECT_EQ(t->size(), 4u);
}

}  // namespace
