// The set container through its interface slots, over integer, floating,
// string, date, time and datetime keys: every get, del and set word with
// the answers of their examples (element indices stand for keys in
// ascending order), rank, the slots a set does not serve, the rules on NaN
// keys and over-long strings, and concurrent deletions.
#include "containers/set_adt.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "containers/element_rules.h"
#include "ranked_set_test_util.h"

namespace {

namespace nosql = orin::db::nosql::nosql_db;
using namespace vyr_test;

// Empty fixture; the typed suite runs each test over ten key types.
template <typename K>
class set_slots : public ::testing::Test {};
using key_types = ::testing::Types<std::int32_t, std::uint8_t, std::int8_t, std::uint64_t, double, float,
                                   orin::xstr, orin::date, orin::time, orin::date_time>;
TYPED_TEST_SUITE(set_slots, key_types);

TYPED_TEST(set_slots, QueriesReplaceTheCallersListAndKeepItWhenEmpty) {
    using K = TypeParam;
    // Inserted in mixed order; the queries see the keys as 10, 20 and 30.
    const std::vector<int> s = {20, 10, 30};
    // In a two-bound word the first part bounds b and the last part bounds a: ltge 10..20 keeps
    // keys >= 10 and < 20, giving {10}, and legt gives {20}. Reversed or empty bounds answer true
    // with nothing. For max_k and min_k, k = 0 and all_k both return every key.
    const std::vector<slot_case> cases = {
        {s, word::lege, 10, 20, 0, 0, true, {10, 20}}, {s, word::ltge, 10, 20, 0, 0, true, {10}},
        {s, word::legt, 10, 20, 0, 0, true, {20}},     {s, word::ltgt, 10, 20, 0, 0, true, {}},
        {s, word::ge, 20, 0, 0, 0, true, {20, 30}},    {s, word::gt, 20, 0, 0, 0, true, {30}},
        {s, word::le, 20, 0, 0, 0, true, {10, 20}},    {s, word::lt, 10, 0, 0, 0, true, {}},
        {s, word::eq, 25, 0, 0, 0, true, {}},          {s, word::eq, 20, 0, 0, 0, true, {20}},
        {s, word::lege, 30, 10, 0, 0, true, {}},       {s, word::ltge, 20, 20, 0, 0, true, {}},
        {s, word::legt, 20, 20, 0, 0, true, {}},       {s, word::lege, 20, 20, 0, 0, true, {20}},
        {s, word::max_k, 0, 0, 0, 0, true, {10, 20, 30}}, {s, word::min_k, 0, 0, 0, 0, true, {10, 20, 30}},
        {s, word::max_k, 0, 0, 1, 0, true, {30}},      {s, word::max_k, 0, 0, 2, 0, true, {20, 30}},
        {s, word::min_k, 0, 0, 2, 0, true, {10, 20}},  {s, word::max_k, 0, 0, all_k, 0, true, {10, 20, 30}},
        {s, word::max, 0, 0, 0, 0, true, {30}},        {s, word::min, 0, 0, 0, 0, true, {10}},
    };
    const std::vector<int> before = {1, 2, 3, 4, 5};  // a larger earlier answer
    for (const auto& c : cases) {
        SCOPED_TRACE(trace_of(c));
        auto set = make<set_of<K>>();
        insert_all<K>(*set, c.start);
        orin::xvector<K> out;
        // Pre-filled, so a query that appended instead of replacing would show the old entries.
        for (int i : before) out.push_back(element<K>(i));
        EXPECT_EQ(get_by<K>(*set, c.w, c.a, c.b, c.k, out), c.answer);
        EXPECT_TRUE(same_keys(to_vector(out), elements_of<K>(c.keys)));
    }
    auto empty = make<set_of<K>>();
    // Every word up to min on an empty set: list words answer true and max and min false, and out
    // keeps its five earlier entries either way.
    for (int w = 0; w <= static_cast<int>(word::min); ++w) {
        SCOPED_TRACE(word_name(static_cast<word>(w)));
        orin::xvector<K> out;
        for (int i : before) out.push_back(element<K>(i));
        const bool single = static_cast<word>(w) == word::max || static_cast<word>(w) == word::min;
        EXPECT_EQ(get_by<K>(*empty, static_cast<word>(w), 1, 9, 2, out), !single);
        EXPECT_TRUE(same_keys(to_vector(out), elements_of<K>(before)));
    }
}

TYPED_TEST(set_slots, RankCountsSmallerKeys) {
    using K = TypeParam;
    auto set = make<set_of<K>>();
    // 7 is a sentinel that a failed rank overwrites with all_k.
    std::uint64_t pos = 7;
    EXPECT_FALSE(set->get_rank(element<K>(10), pos));
    EXPECT_EQ(pos, all_k);
    insert_all<K>(*set, {30, 10, 20});
    // Rank is the count of smaller keys: in {10, 20, 30}, 10 ranks 0 and 30 ranks 2.
    EXPECT_TRUE(set->get_rank(element<K>(10), pos));
    EXPECT_EQ(pos, 0u);
    EXPECT_TRUE(set->get_rank(element<K>(30), pos));
    EXPECT_EQ(pos, 2u);
    // A key that falls between members is not found, and pos again becomes all_k.
    EXPECT_FALSE(set->get_rank(element<K>(25), pos));
    EXPECT_EQ(pos, all_k);
    std::uint64_t count = 0;
    EXPECT_TRUE(set->get_count(count));
    EXPECT_EQ(count, 3u);
    // A duplicate insert answers false and leaves the size at 3.
    EXPECT_FALSE(set->ins_plain(element<K>(20), 0));
    EXPECT_EQ(set->size(), 3u);
}

TYPED_TEST(set_slots, DeletionsEraseTheListedKeysAndAnswerTrue) {
    using K = TypeParam;
    const std::vector<int> n = {5, 1, 9};
    // Deletions answer true whether or not they erase anything, except max and min on an empty
    // set. ltgt 1..9 on {1, 5, 9} erases only 5; max_k 2 erases 9 and 5, leaving {1}. Unlike the
    // queries, k = 0 erases nothing, while all_k erases everything.
    const std::vector<slot_case> cases = {
        {{}, word::lege, 1, 9, 0, 0, true, {}},      {{}, word::max_k, 0, 0, 2, 0, true, {}},
        {{}, word::max, 0, 0, 0, 0, false, {}},      {{}, word::min, 0, 0, 0, 0, false, {}},
        {n, word::eq, 4, 0, 0, 0, true, {1, 5, 9}},  {n, word::eq, 5, 0, 0, 0, true, {1, 9}},
        {n, word::lege, 9, 1, 0, 0, true, {1, 5, 9}}, {n, word::lege, 5, 5, 0, 0, true, {1, 9}},
        {n, word::ltge, 5, 5, 0, 0, true, {1, 5, 9}}, {n, word::legt, 5, 5, 0, 0, true, {1, 5, 9}},
        {n, word::ltgt, 5, 5, 0, 0, true, {1, 5, 9}}, {n, word::ltgt, 1, 9, 0, 0, true, {1, 9}},
        {n, word::ltge, 1, 9, 0, 0, true, {9}},      {n, word::legt, 1, 9, 0, 0, true, {1}},
        {n, word::max_k, 0, 0, 0, 0, true, {1, 5, 9}}, {n, word::min_k, 0, 0, 0, 0, true, {1, 5, 9}},
        {n, word::max_k, 0, 0, 2, 0, true, {1}},     {n, word::min_k, 0, 0, 2, 0, true, {9}},
        {n, word::max_k, 0, 0, 3, 0, true, {}},      {n, word::min_k, 0, 0, all_k, 0, true, {}},
        {n, word::gt, 9, 0, 0, 0, true, {1, 5, 9}},  {n, word::le, 9, 0, 0, 0, true, {}},
        {n, word::ge, 5, 0, 0, 0, true, {1}},        {n, word::lt, 5, 0, 0, 0, true, {5, 9}},
        {{5}, word::max, 0, 0, 0, 0, true, {}},      {n, word::min, 0, 0, 0, 0, true, {5, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(trace_of(c));
        auto set = make<set_of<K>>();
        insert_all<K>(*set, c.start);
        EXPECT_EQ(del_by<K>(*set, c.w, c.a, c.b, c.k), c.answer);
        EXPECT_TRUE(same_keys(all_keys<K>(*set), elements_of<K>(c.keys)));
    }
    auto set = make<set_of<K>>();
    insert_all<K>(*set, {1, 2});
    // del_all answers true on an empty set as well, and the set takes inserts afterwards.
    EXPECT_TRUE(set->del_all());
    EXPECT_EQ(set->size(), 0u);
    EXPECT_TRUE(set->del_all());
    EXPECT_TRUE(set->ins_plain(element<K>(3), 0));
}

TYPED_TEST(set_slots, ReplacementsChangeExactlyOneSelectedKey) {
    using K = TypeParam;
    const std::vector<int> t = {1, 2, 3};
    // set_by answers true only when exactly one key is selected. le 2 on {1, 2, 3} selects two
    // keys and changes nothing, while le 1 turns 1 into 10; ltgt 1..3 with v = 0 selects 2 and
    // gives {0, 1, 3}. When the new value equals another member, as with ge 3 and v = 1, or max of
    // {3, 5} with v = 3, the answer is true and the set is unchanged.
    const std::vector<slot_case> cases = {
        {{}, word::lege, 1, 9, 0, 4, false, {}},      {{}, word::max, 0, 0, 0, 4, false, {}},
        {{}, word::max_k, 0, 0, 1, 4, false, {}},     {t, word::le, 2, 0, 0, 10, false, {1, 2, 3}},
        {t, word::le, 1, 0, 0, 10, true, {2, 3, 10}}, {t, word::gt, 2, 0, 0, 7, true, {1, 2, 7}},
        {t, word::gt, 3, 0, 0, 7, false, {1, 2, 3}},  {t, word::eq, 4, 0, 0, 8, false, {1, 2, 3}},
        {t, word::eq, 2, 0, 0, 8, true, {1, 3, 8}},   {t, word::lege, 3, 1, 0, 8, false, {1, 2, 3}},
        {t, word::lege, 2, 2, 0, 9, true, {1, 3, 9}}, {t, word::ltge, 2, 2, 0, 9, false, {1, 2, 3}},
        {t, word::ltgt, 1, 3, 0, 0, true, {0, 1, 3}}, {t, word::legt, 2, 3, 0, 9, true, {1, 2, 9}},
        {t, word::ge, 3, 0, 0, 1, true, {1, 2, 3}},   {t, word::lt, 2, 0, 0, 5, true, {2, 3, 5}},
        {t, word::max_k, 0, 0, 1, 9, true, {1, 2, 9}}, {t, word::max_k, 0, 0, 2, 9, false, {1, 2, 3}},
        {t, word::min_k, 0, 0, 1, 9, true, {2, 3, 9}}, {{5}, word::max_k, 0, 0, 2, 9, true, {9}},
        {{5}, word::min_k, 0, 0, 0, 9, false, {5}},   {{5}, word::max, 0, 0, 0, 9, true, {9}},
        {{5}, word::min, 0, 0, 0, 5, true, {5}},      {{3, 5}, word::max, 0, 0, 0, 3, true, {3, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(trace_of(c));
        auto set = make<set_of<K>>();
        insert_all<K>(*set, c.start);
        EXPECT_EQ(set_by<K>(*set, c.w, c.a, c.b, c.k, c.v), c.answer);
        EXPECT_TRUE(same_keys(all_keys<K>(*set), elements_of<K>(c.keys)));
    }
}

TYPED_TEST(set_slots, SlotsASetDoesNotServeAnswerFalse) {
    using K = TypeParam;
    auto set = make<set_of<K>>();
    insert_all<K>(*set, {1, 2});
    // Outputs start from sentinels (one as 7, list empty, pos as 5), and each must survive the
    // refused calls untouched.
    K one = element<K>(7);
    orin::xvector<K> list;
    std::uint64_t pos = 5;
    EXPECT_FALSE(set->get_nth(1, one));
    EXPECT_FALSE(set->get_first(one));
    EXPECT_FALSE(set->get_range(1, 2, list));
    EXPECT_FALSE(set->get_idx(element<K>(1), pos));
    EXPECT_FALSE(set->del_first());
    EXPECT_FALSE(set->del_nth(1));
    EXPECT_FALSE(set->ins_first(element<K>(3)));
    EXPECT_FALSE(set->set_all(element<K>(3)));
    EXPECT_FALSE(set->set_first(element<K>(3)));
    EXPECT_TRUE(same(one, element<K>(7)));
    EXPECT_EQ(list.size, 0u);
    EXPECT_EQ(pos, 5u);
    EXPECT_EQ(set->size(), 2u);
}

TEST(SetNaN, NaNIsNeverAKeyAndFindsNothing) {
    const double nan = std::nan("");
    auto set = make<set_of<double>>();
    // NaN is refused as a key, and a rank of NaN fails with all_k.
    EXPECT_FALSE(set->ins_plain(nan, 0));
    insert_all<double>(*set, {1, 2, 3});
    std::uint64_t pos = 0;
    EXPECT_FALSE(set->get_rank(nan, pos));
    EXPECT_EQ(pos, all_k);
    orin::xvector<double> out;
    out.push_back(42.0);
    // A query bounded by NaN answers true with an empty list, clearing the 42 already in out.
    EXPECT_TRUE(set->get_eq(nan, out));
    EXPECT_EQ(out.size, 0u);
    EXPECT_TRUE(set->get_le(nan, out));
    EXPECT_TRUE(set->get_lege(element<double>(1), nan, out));
    EXPECT_EQ(out.size, 0u);
    // Deletions with a NaN bound answer true and erase nothing. Replacements with NaN on either
    // side answer false.
    EXPECT_TRUE(set->del_ge(nan));
    EXPECT_TRUE(set->del_lege(nan, element<double>(3)));
    EXPECT_FALSE(set->set_max(nan));
    EXPECT_FALSE(set->set_eq(element<double>(2), nan));
    EXPECT_FALSE(set->set_eq(nan, element<double>(9)));
    EXPECT_TRUE(same_keys(all_keys<double>(*set), elements_of<double>({1, 2, 3})));
    // -0.0 and 0.0 compare equal: once -0.0 is in, 0.0 is a duplicate, and del_eq(0.0) finds and
    // erases it.
    EXPECT_TRUE(set->ins_plain(-0.0, 0));
    EXPECT_FALSE(set->ins_plain(0.0, 0));
    EXPECT_TRUE(set->del_eq(0.0));
}

TEST(SetStrings, OverLongKeysAreRefused) {
    auto set = make<set_of<orin::xstr>>();
    // A key of exactly max_stored_string_bytes is accepted. One byte more is refused by insert and
    // by set_max alike.
    const orin::xstr longest = xs(std::string(nosql::max_stored_string_bytes, 'a'));
    const orin::xstr too_long = xs(std::string(nosql::max_stored_string_bytes + 1, 'a'));
    EXPECT_TRUE(set->ins_plain(longest, 0));
    EXPECT_FALSE(set->ins_plain(too_long, 0));
    EXPECT_FALSE(set->set_max(too_long));
    EXPECT_EQ(set->size(), 1u);
}

TEST(SetValueType, ClassBuiltForAnotherValueTypeRefusesPlainInsert) {
    auto set = make<set_of<std::int32_t>>();
    // With plain_insert_allowed cleared, ins_plain refuses and the set stays empty.
    set->plain_insert_allowed = false;
    EXPECT_FALSE(set->ins_plain(1, 0));
    EXPECT_EQ(set->size(), 0u);
}

// Selection and change are one step: threads that take the largest key in
// turn erase each key exactly once, so the true answers add up to the size.
TEST(SetConcurrency, ConcurrentDeletionsNeverShareAKey) {
    constexpr int keys = 4000;
    auto set = make<set_of<std::int32_t>>();
    for (int i = 0; i < keys; ++i) ASSERT_TRUE(set->ins_plain(i, 0));
    // Atomic, so increments from the four threads are not lost.
    std::atomic<int> erased{0};
    std::vector<std::thread> threads;
    // Each thread calls del_max until it answers false. Exactly 4000 true answers in total shows
    // no key was erased twice or skipped.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            while (set->del_max()) ++erased;
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(erased.load(), keys);
    EXPECT_EQ(set->size(), 0u);
}

}  // namespace
