// The multimap container through its interface slots: the stored order of
// equal keys, the exact orders left by deletions and re-keyings, lookups and
// value updates of a key's run, key orders of strings, floats and records.
// What the multimap shares with the map (the model run, empty answers, NaN
// keys, over-long strings) is tested for both kinds in map_family_test.cpp.
#include "containers/multimap_adt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "map_family_test_util.h"

namespace {

namespace nosql = orin::db::nosql::nosql_db;
using namespace vyr_test;

// ---- exact orders on i32 keys and string values ----

using str_multimap = nosql::multimap_adt<std::int32_t, orin::xstr>;
using pair_list = std::vector<std::pair<std::int32_t, std::string>>;

// Inserts the pairs in list order; a multimap accepts repeated keys, so each insert is expected to
// answer true and the list's order among equal keys becomes their stored order.
adt_ptr<str_multimap> multimap_of(const pair_list& pairs) {
    adt_ptr<str_multimap> m(new str_multimap());
    for (const auto& [k, v] : pairs) EXPECT_TRUE(m->ins_plain(k, xs(v)));
    return m;
}

// Reads the pairs back through content() in stored order, turning values into std::string so the
// cases compare plain lists.
pair_list pairs_of(str_multimap& m) {
    pair_list out;
    for (const auto& [k, v] : content(m)) out.emplace_back(k, str(v));
    return out;
}

// One table row: the pairs inserted, the slot calls to run, what they answer, and the full stored
// content expected afterwards.
struct order_case {
    const char* what;
    pair_list inserted;
    std::function<bool(str_multimap&)> op;  // answers the last slot's answer
    bool answer;
    pair_list expected;
};

TEST(multimap_order, operations_leave_the_exact_stored_orders) {
    // Re-keying moves pairs after those already under the new key: set_min(5) over 1a, 1b, 2c
    // takes a to 5 after every other pair; set_min(3) onto held key 3 puts a after 3b, 3c;
    // set_min(1) on key 1 itself moves a behind b, and a second call moves b behind a, restoring
    // the order. set_eq over three pairs leaves an order set by the tree's descents, not
    // insertion: moving 1 to 2 gives 20, 30, 10 while moving 1 to 0 gives 20, 10, 30. The del_eq
    // case joins its calls with ||, so false means all three answered false.
    const order_case cases[] = {
        {"equal keys stand in insertion order", {{2, "x"}, {1, "y"}, {2, "z"}, {1, "w"}},
         [](str_multimap&) { return true; }, true, {{1, "y"}, {1, "w"}, {2, "x"}, {2, "z"}}},
        {"del_min, del_max, del_max", {{1, "a"}, {1, "b"}, {2, "c"}, {1, "d"}},
         [](str_multimap& m) { return m.del_min() && m.del_max() && m.del_max(); }, true, {{1, "b"}}},
        {"del_min and del_max on one key", {{3, "x"}, {3, "y"}, {3, "z"}},
         [](str_multimap& m) { return m.del_min() && m.del_max(); }, true, {{3, "y"}}},
        {"del_eq of a run among others", {{1, "a"}, {2, "b"}, {2, "c"}, {3, "d"}},
         [](str_multimap& m) { return m.del_eq(2) && !m.del_eq(2); }, true, {{1, "a"}, {3, "d"}}},
        {"del_eq between, below and above", {{1, "a"}, {3, "b"}},
         [](str_multimap& m) { return m.del_eq(2) || m.del_eq(0) || m.del_eq(4); }, false, {{1, "a"}, {3, "b"}}},
        {"del_eq of the only key empties", {{5, "x"}, {5, "x"}},
         [](str_multimap& m) { return m.del_eq(5) && m.ins_plain(6, xs("y")); }, true, {{6, "y"}}},
        {"set_min to a larger key", {{1, "a"}, {1, "b"}, {2, "c"}},
         [](str_multimap& m) { return m.set_min(5); }, true, {{1, "b"}, {2, "c"}, {5, "a"}}},
        {"set_max to a smaller key", {{1, "a"}, {2, "b"}, {2, "c"}},
         [](str_multimap& m) { return m.set_max(0); }, true, {{0, "c"}, {1, "a"}, {2, "b"}}},
        {"set_min to the smallest key itself", {{1, "a"}, {1, "b"}, {2, "c"}},
         [](str_multimap& m) { return m.set_min(1); }, true, {{1, "b"}, {1, "a"}, {2, "c"}}},
        {"set_min twice: the smallest key's pairs take turns", {{1, "a"}, {1, "b"}, {2, "c"}},
         [](str_multimap& m) { return m.set_min(1) && m.set_min(1); }, true, {{1, "a"}, {1, "b"}, {2, "c"}}},
        {"set_max to the largest key itself", {{1, "a"}, {2, "b"}, {2, "c"}},
         [](str_multimap& m) { return m.set_max(2); }, true, {{1, "a"}, {2, "b"}, {2, "c"}}},
        {"set_min onto a held key", {{1, "a"}, {3, "b"}, {3, "c"}},
         [](str_multimap& m) { return m.set_min(3); }, true, {{3, "b"}, {3, "c"}, {3, "a"}}},
        {"set_max below every key", {{1, "a"}, {2, "b"}},
         [](str_multimap& m) { return m.set_max(-9); }, true, {{-9, "b"}, {1, "a"}}},
        {"one pair re-keyed", {{4, "v"}},
         [](str_multimap& m) { return m.set_min(8) && m.set_max(-8); }, true, {{-8, "v"}}},
        {"set_eq 1 to 2 over three pairs", {{1, "10"}, {1, "20"}, {1, "30"}},
         [](str_multimap& m) { return m.set_eq(1, 2); }, true, {{2, "20"}, {2, "30"}, {2, "10"}}},
        {"set_eq 1 to 0 over three pairs", {{1, "10"}, {1, "20"}, {1, "30"}},
         [](str_multimap& m) { return m.set_eq(1, 0); }, true, {{0, "20"}, {0, "10"}, {0, "30"}}},
        {"set_eq over two pairs", {{1, "10"}, {1, "20"}},
         [](str_multimap& m) { return m.set_eq(1, 2); }, true, {{2, "10"}, {2, "20"}}},
        {"set_eq onto a held key", {{1, "10"}, {1, "20"}, {2, "5"}},
         [](str_multimap& m) { return m.set_eq(1, 2); }, true, {{2, "5"}, {2, "20"}, {2, "10"}}},
        {"set_eq down onto a held key", {{1, "10"}, {3, "30"}},
         [](str_multimap& m) { return m.set_eq(3, 1); }, true, {{1, "10"}, {1, "30"}}},
        {"set_eq to itself changes nothing", {{1, "10"}, {1, "20"}, {1, "30"}, {0, "0"}},
         [](str_multimap& m) { return m.set_eq(1, 1); }, true, {{0, "0"}, {1, "10"}, {1, "20"}, {1, "30"}}},
        {"set_eq of an absent key", {{1, "a"}},
         [](str_multimap& m) { return m.set_eq(2, 1); }, false, {{1, "a"}}},
        {"set_value of a run", {{5, "a"}, {7, "c"}, {5, "b"}, {5, "d"}},
         [](str_multimap& m) { return m.set_value(5, xs("x")); }, true, {{5, "x"}, {5, "x"}, {5, "x"}, {7, "c"}}},
        {"set_value of an absent key", {{5, "a"}},
         [](str_multimap& m) { return m.set_value(6, xs("x")); }, false, {{5, "a"}}},
        {"del_all", {{5, "a"}, {5, "b"}},
         [](str_multimap& m) { return m.del_all() && m.del_all(); }, true, {}},
    };
    // Each case builds its own container, so no case sees another's pairs.
    for (const order_case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = multimap_of(c.inserted);
        const std::uint64_t before = m->size();
        EXPECT_EQ(c.op(*m), c.answer);
        EXPECT_EQ(pairs_of(*m), c.expected);
        EXPECT_EQ(m->size(), c.expected.size());
        // Checks the tree itself through the container's tree member after every case, including
        // those whose answer was false.
        EXPECT_EQ(m->tree.check_invariants(), "");
        // Where the pair count is unchanged (re-keyings, set_value, refused calls), size() must
        // also match the count taken before the call, not only the expected list's length.
        if (c.expected.size() == c.inserted.size()) {
            EXPECT_EQ(m->size(), before);
        }
    }
}

TEST(multimap_lookup, a_run_answers_its_keys_and_values_in_stored_order) {
    auto m = multimap_of({{5, "a"}, {7, "c"}, {5, "b"}, {5, "d"}});
    orin::xvector<std::int32_t> keys;
    // get_eq appends to the vector rather than replacing it, so the 100 placed first stays at the
    // front and the three 5s follow.
    keys.push_back(100);
    EXPECT_TRUE(m->get_eq(5, keys));
    EXPECT_EQ(vyr_test::to_vector(keys), (std::vector<std::int32_t>{100, 5, 5, 5}));
    // Absent keys between, below and above the held ones: get_eq still answers true and appends
    // nothing, while get_value answers false and leaves its vector empty.
    for (std::int32_t absent : {6, 4, 8}) {
        SCOPED_TRACE(absent);
        EXPECT_TRUE(m->get_eq(absent, keys));  // true with nothing appended
        orin::xvector<orin::xstr> none;
        EXPECT_FALSE(m->get_value(absent, none));
        EXPECT_EQ(none.size, 0u);
    }
    // Still the 100 and the three 5s: the absent lookups added nothing.
    EXPECT_EQ(keys.size, 4u);
    orin::xvector<orin::xstr> values;
    // get_value appends as well, so kept stays first and key 5's values follow in insertion order
    // a, b, d, skipping c of key 7.
    values.push_back(xs("kept"));
    ASSERT_TRUE(m->get_value(5, values));
    std::vector<std::string> got;
    for (const orin::xstr& v : values) got.push_back(str(v));
    EXPECT_EQ(got, (std::vector<std::string>{"kept", "a", "b", "d"}));
    std::int32_t out = 0;
    ASSERT_TRUE(m->get_min(out));
    EXPECT_EQ(out, 5);
    ASSERT_TRUE(m->get_max(out));
    EXPECT_EQ(out, 7);
    std::uint64_t count = 0;
    // get_count counts pairs, not distinct keys: four pairs over keys 5 and 7 give 4.
    ASSERT_TRUE(m->get_count(count));
    EXPECT_EQ(count, 4u);
    // The answers are copies: erasing the pairs leaves them intact.
    EXPECT_TRUE(m->del_all());
    EXPECT_EQ(str(values[1]), "a");
}

TEST(multimap_values, set_value_gives_every_pair_its_own_copy_of_any_length) {
    // Key 1's two values start six bytes long and empty; each new text, shorter, longer, empty or
    // with an embedded NUL, must land whole in both pairs while key 2's value stays b.
    auto m = multimap_of({{1, "sixsix"}, {1, ""}, {2, "b"}});
    const std::string texts[] = {"ab", "a much longer text than either buffer held", "", std::string("n\0l", 3)};
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        ASSERT_TRUE(m->set_value(1, xs(t)));
        EXPECT_EQ(pairs_of(*m), (pair_list{{1, t}, {1, t}, {2, "b"}}));
    }
}

// ---- key orders of the key types ----

TEST(multimap_keys, small_integers_order_by_their_sign) {
    auto s = new_multimap<std::int8_t, std::uint8_t>();
    auto u = new_multimap<std::uint8_t, std::uint8_t>();
    // Key order follows the key type: as int8, -1 sorts before 1, while as uint8, 255 is the
    // largest.
    for (int k : {1, -1, 1}) ASSERT_TRUE(s->ins_plain(static_cast<std::int8_t>(k), 0));
    for (int k : {255, 1, 255}) ASSERT_TRUE(u->ins_plain(static_cast<std::uint8_t>(k), 0));
    orin::xvector<std::int8_t> sk;
    orin::xvector<std::uint8_t> uk;
    ASSERT_TRUE(s->get_all(sk));
    ASSERT_TRUE(u->get_all(uk));
    EXPECT_EQ(vyr_test::to_vector(sk), (std::vector<std::int8_t>{-1, 1, 1}));
    EXPECT_EQ(vyr_test::to_vector(uk), (std::vector<std::uint8_t>{1, 255, 255}));
    // Removing the maximum takes one pair of the 255 run, so the other 255 is still the maximum.
    ASSERT_TRUE(u->del_max());
    std::uint8_t max = 0;
    ASSERT_TRUE(u->get_max(max));
    EXPECT_EQ(max, 255);
    auto w = new_multimap<std::int64_t, std::int64_t>();
    const std::int64_t lo = std::numeric_limits<std::int64_t>::min();
    const std::int64_t hi = std::numeric_limits<std::int64_t>::max();
    // The extremes of int64 each get two pairs whose values equal their keys; get_value appends,
    // so the two calls collect lo, lo then hi, hi.
    for (std::int64_t k : {hi, lo, hi, lo}) ASSERT_TRUE(w->ins_plain(k, k));
    orin::xvector<std::int64_t> found;
    ASSERT_TRUE(w->get_value(lo, found));
    ASSERT_TRUE(w->get_value(hi, found));
    EXPECT_EQ(vyr_test::to_vector(found), (std::vector<std::int64_t>{lo, lo, hi, hi}));
}

TEST(multimap_keys, string_keys_order_bytes_as_signed_values_and_match_exactly) {
    using smap = nosql::multimap_adt<orin::xstr, std::uint8_t>;
    adt_ptr<smap> m(new smap());
    const std::string keys[] = {"b", "a", "ab", "", "\xc3\xa9", std::string("a\0", 2), "a", "A", "a "};
    for (const std::string& k : keys) ASSERT_TRUE(m->ins_plain(xs(k), 0));
    orin::xvector<orin::xstr> all;
    ASSERT_TRUE(m->get_all(all));
    std::vector<std::string> got;
    for (const orin::xstr& k : all) got.push_back(str(k));
    // The two-byte key sorts before A because its first byte, read as a signed value, is negative;
    // a prefix sorts before its longer forms, and a\0 precedes a followed by a space since byte 0
    // is below the space byte.
    EXPECT_EQ(got, (std::vector<std::string>{"", "\xc3\xa9", "A", "a", "a", std::string("a\0", 2), "a ", "ab", "b"}));
    orin::xvector<orin::xstr> found;
    ASSERT_TRUE(m->get_eq(xs("a"), found));
    EXPECT_EQ(found.size, 2u);  // neither "A", "a ", nor "a\0"
    // Re-keying both a pairs onto the empty key, which already holds one pair, leaves three pairs
    // under it.
    ASSERT_TRUE(m->set_eq(xs("a"), xs("")));
    ASSERT_TRUE(m->get_eq(xs(""), found));
    // found still holds the two a keys from before, and get_eq appends the three empty keys,
    // giving 5.
    EXPECT_EQ(found.size, 5u);
    // del_eq removes the whole run of three, leaving 6 of the 9 pairs.
    EXPECT_TRUE(m->del_eq(xs("")));
    EXPECT_EQ(m->size(), 6u);
}

TEST(multimap_keys, date_and_time_keys_order_field_by_field) {
    using dmap = nosql::multimap_adt<orin::date, std::uint8_t>;
    adt_ptr<dmap> d(new dmap());
    // The same date twice around a date of the earlier year: its values come back 1, 3 in
    // insertion order, and the year alone makes the other date the minimum though its month and
    // day are larger.
    ASSERT_TRUE(d->ins_plain(orin::date(2021, 1, 5), 1));
    ASSERT_TRUE(d->ins_plain(orin::date(2020, 12, 31), 2));
    ASSERT_TRUE(d->ins_plain(orin::date(2021, 1, 5), 3));
    orin::xvector<std::uint8_t> values;
    ASSERT_TRUE(d->get_value(orin::date(2021, 1, 5), values));
    EXPECT_EQ(vyr_test::to_vector(values), (std::vector<std::uint8_t>{1, 3}));
    orin::date min;
    ASSERT_TRUE(d->get_min(min));
    EXPECT_TRUE(orin::field_equal(min, orin::date(2020, 12, 31)));

    using tmap = nosql::multimap_adt<orin::time, std::uint8_t>;
    adt_ptr<tmap> t(new tmap());
    ASSERT_TRUE(t->ins_plain(orin::time(1, 2, 3, 30), 30));
    // Two times equal in hours, minutes and seconds: the smaller fraction, 7, is the minimum
    // though inserted second.
    ASSERT_TRUE(t->ins_plain(orin::time(1, 2, 3, 7), 7));
    orin::time first;
    ASSERT_TRUE(t->get_min(first));
    EXPECT_EQ(static_cast<std::uint32_t>(first.fraction), 7u);
    orin::xvector<orin::time> none;
    EXPECT_TRUE(t->get_eq(orin::time(1, 2, 3, 8), none));  // only the fraction differs
    EXPECT_EQ(none.size, 0u);
}

TEST(multimap_keys, signed_zeros_are_one_key_and_keep_their_bits) {
    using fmap = nosql::multimap_adt<float, std::uint8_t>;
    adt_ptr<fmap> m(new fmap());
    // -0.0 and +0.0 compare equal, so they form one run in insertion order: the minimum is the
    // stored -0 and the maximum the stored +0, told apart by signbit.
    ASSERT_TRUE(m->ins_plain(-0.0f, 1));
    ASSERT_TRUE(m->ins_plain(+0.0f, 2));
    float min = 1;
    float max = 1;
    ASSERT_TRUE(m->get_min(min));
    ASSERT_TRUE(m->get_max(max));
    EXPECT_TRUE(std::signbit(min));
    EXPECT_FALSE(std::signbit(max));
    orin::xvector<float> keys;
    ASSERT_TRUE(m->get_eq(0.0f, keys));  // a search for 0 answers the stored -0 too
    ASSERT_EQ(keys.size, 2u);
    EXPECT_TRUE(std::signbit(keys[0]));
    // Re-keying a key to itself gives the run the new key's bits.
    ASSERT_TRUE(m->set_eq(+0.0f, +0.0f));
    ASSERT_TRUE(m->get_min(min));
    EXPECT_FALSE(std::signbit(min));
    EXPECT_TRUE(m->del_eq(-0.0f));  // erases both
    EXPECT_EQ(m->size(), 0u);
}

}  // namespace
