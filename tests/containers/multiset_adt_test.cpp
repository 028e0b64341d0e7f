// The multiset container through its interface slots, over integer,
// floating, string, date, time and datetime keys: every get, del and set
// word with the answers of their examples (element indices stand for keys
// in ascending order), the rank that follows the tree's shape, NaN rules,
// and concurrent deletions.
#include "containers/multiset_adt.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "ranked_set_test_util.h"

namespace {

namespace nosql = orin::db::nosql::nosql_db;
using namespace vyr_test;

// Each TYPED_TEST below runs once per type in key_types, and element<K> maps the integers of the
// tables to keys of that type.
template <typename K>
class multiset_slots : public ::testing::Test {};
using key_types = ::testing::Types<std::int32_t, std::uint8_t, std::int64_t, double, orin::xstr,
                                   orin::date, orin::time, orin::date_time>;
TYPED_TEST_SUITE(multiset_slots, key_types);

TYPED_TEST(multiset_slots, QueriesRepeatEqualKeys) {
    using K = TypeParam;
    // Three copies of index 5 and one of 7, inserted out of order.
    const std::vector<int> m = {5, 7, 5, 5};
    const std::vector<int> r = {2, 8, 2, 5, 2, 5};
    // In a range, a is the lower bound and b the upper. The first half of the word tests b and the
    // second half tests a, so ltge 2, 5 selects 2 <= key < 5 and gives {2, 2, 2}. eq 6 answers
    // true with an empty list, and max_k with k = 0 lists every key in ascending order.
    const std::vector<slot_case> cases = {
        {m, word::eq, 5, 0, 0, 0, true, {5, 5, 5}},   {m, word::lege, 5, 5, 0, 0, true, {5, 5, 5}},
        {m, word::gt, 5, 0, 0, 0, true, {7}},         {m, word::ge, 5, 0, 0, 0, true, {5, 5, 5, 7}},
        {m, word::ltgt, 5, 7, 0, 0, true, {}},        {m, word::eq, 6, 0, 0, 0, true, {}},
        {r, word::ltge, 2, 5, 0, 0, true, {2, 2, 2}}, {r, word::legt, 2, 5, 0, 0, true, {5, 5}},
        {r, word::ltgt, 1, 3, 0, 0, true, {2, 2, 2}}, {r, word::le, 5, 0, 0, 0, true, {2, 2, 2, 5, 5}},
        {r, word::lt, 2, 0, 0, 0, true, {}},          {r, word::max_k, 0, 0, 2, 0, true, {5, 8}},
        {r, word::min_k, 0, 0, 4, 0, true, {2, 2, 2, 5}}, {r, word::max_k, 0, 0, 0, 0, true, {2, 2, 2, 5, 5, 8}},
        {r, word::max, 0, 0, 0, 0, true, {8}},        {r, word::min, 0, 0, 0, 0, true, {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(trace_of(c));
        auto ms = make<multiset_of<K>>();
        insert_all<K>(*ms, c.start);
        orin::xvector<K> out;
        // out starts with seven keys, so each case shows that the get slot replaces the list
        // rather than appending to it.
        for (int i : {1, 2, 3, 4, 5, 6, 7}) out.push_back(element<K>(i));
        EXPECT_EQ(get_by<K>(*ms, c.w, c.a, c.b, c.k, out), c.answer);
        EXPECT_TRUE(same_keys(to_vector(out), elements_of<K>(c.keys)));
    }
    auto ms = make<multiset_of<K>>();
    insert_all<K>(*ms, m);
    // get_all lists the repeats next to each other, in ascending order.
    EXPECT_TRUE(same_keys(all_keys<K>(*ms), elements_of<K>({5, 5, 5, 7})));
    EXPECT_EQ(ms->size(), 4u);
}

TYPED_TEST(multiset_slots, RankFollowsTheTreeShape) {
    using K = TypeParam;
    auto ms = make<multiset_of<K>>();
    std::uint64_t pos = 0;
    insert_all<K>(*ms, {5, 5});
    // get_rank reports the position of the matching node it reaches, not the first of the equal
    // keys.
    EXPECT_TRUE(ms->get_rank(element<K>(5), pos));
    EXPECT_EQ(pos, 0u);  // the root is the first 5
    insert_all<K>(*ms, {5});
    EXPECT_TRUE(ms->get_rank(element<K>(5), pos));
    EXPECT_EQ(pos, 1u);  // a rotation lifted the middle 5
    insert_all<K>(*ms, {1});
    EXPECT_TRUE(ms->get_rank(element<K>(5), pos));
    // Inserting the smaller key 1 moves that 5 one place on, from 1 to 2.
    EXPECT_EQ(pos, 2u);
    EXPECT_FALSE(ms->get_rank(element<K>(4), pos));
    // An absent key answers false and sets pos to all_k.
    EXPECT_EQ(pos, all_k);
}

TYPED_TEST(multiset_slots, DeletionsAnswerWhetherAnythingWasErased) {
    using K = TypeParam;
    const std::vector<int> q = {1, 3, 5, 7};
    // Deletes answer false when nothing is removed: on empty containers, on empty ranges such as
    // ltge 3, 3 or a > b, and on max_k or min_k with k = 0. max and min remove one copy of a
    // repeated key, while eq removes every copy. A k of 4, or all_k, removes all four keys.
    const std::vector<slot_case> cases = {
        {{}, word::lege, 1, 9, 0, 0, false, {}},          {{}, word::max, 0, 0, 0, 0, false, {}},
        {{}, word::max_k, 0, 0, 2, 0, false, {}},         {{1, 2, 2, 2, 3}, word::eq, 2, 0, 0, 0, true, {1, 3}},
        {{1, 2, 2, 2, 3}, word::eq, 4, 0, 0, 0, false, {1, 2, 2, 2, 3}},
        {{1, 3, 3}, word::max, 0, 0, 0, 0, true, {1, 3}}, {{1, 1, 2}, word::min, 0, 0, 0, 0, true, {1, 2}},
        {{1, 2, 2, 3}, word::max_k, 0, 0, 2, 0, true, {1, 2}},
        {{1, 2, 2, 3}, word::min_k, 0, 0, 3, 0, true, {3}},
        {{1, 2, 2, 3}, word::max_k, 0, 0, 4, 0, true, {}},
        {{1, 2, 2, 3}, word::max_k, 0, 0, all_k, 0, true, {}},
        {{1, 2, 2, 3}, word::max_k, 0, 0, 0, 0, false, {1, 2, 2, 3}},
        {{1, 2, 2, 3}, word::min_k, 0, 0, 0, 0, false, {1, 2, 2, 3}},
        {q, word::lege, 2, 6, 0, 0, true, {1, 7}},        {q, word::ltge, 3, 7, 0, 0, true, {1, 7}},
        {q, word::legt, 3, 7, 0, 0, true, {1, 3}},        {q, word::ltgt, 3, 7, 0, 0, true, {1, 3, 7}},
        {q, word::lege, 3, 3, 0, 0, true, {1, 5, 7}},     {q, word::ltge, 3, 3, 0, 0, false, {1, 3, 5, 7}},
        {q, word::legt, 3, 3, 0, 0, false, {1, 3, 5, 7}}, {q, word::ltgt, 3, 3, 0, 0, false, {1, 3, 5, 7}},
        {q, word::lege, 6, 2, 0, 0, false, {1, 3, 5, 7}}, {q, word::lege, 8, 9, 0, 0, false, {1, 3, 5, 7}},
        {q, word::lege, 0, 0, 0, 0, false, {1, 3, 5, 7}}, {q, word::gt, 7, 0, 0, 0, false, {1, 3, 5, 7}},
        {q, word::lt, 1, 0, 0, 0, false, {1, 3, 5, 7}},   {q, word::ge, 1, 0, 0, 0, true, {}},
        {q, word::le, 4, 0, 0, 0, true, {5, 7}},          {q, word::gt, 4, 0, 0, 0, true, {1, 3}},
        {q, word::lt, 5, 0, 0, 0, true, {5, 7}},          {{2, 2, 5}, word::gt, 2, 0, 0, 0, true, {2, 2}},
        {{2, 2, 5}, word::ge, 2, 0, 0, 0, true, {}},      {{2, 2, 5}, word::lt, 5, 0, 0, 0, true, {5}},
        {{2, 2, 5}, word::le, 2, 0, 0, 0, true, {5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(trace_of(c));
        auto ms = make<multiset_of<K>>();
        insert_all<K>(*ms, c.start);
        EXPECT_EQ(del_by<K>(*ms, c.w, c.a, c.b, c.k), c.answer);
        EXPECT_TRUE(same_keys(all_keys<K>(*ms), elements_of<K>(c.keys)));
    }
    auto ms = make<multiset_of<K>>();
    // del_all answers true even on an empty container, unlike the other deletes.
    EXPECT_TRUE(ms->del_all());
    insert_all<K>(*ms, {4, 4});
    EXPECT_TRUE(ms->del_all());
    EXPECT_EQ(ms->size(), 0u);
}

TYPED_TEST(multiset_slots, ReplacementsReplaceEverySelectedElement) {
    using K = TypeParam;
    // Set answers true even when nothing matches (a > b, no key above 3, k = 0), except for max
    // and min on an empty container. Every selected copy is replaced and the new keys sort into
    // place, so eq 5 to 9 gives {7, 9, 9, 9}. max and min replace only one copy.
    const std::vector<slot_case> cases = {
        {{}, word::lege, 1, 9, 0, 4, true, {}},          {{}, word::eq, 1, 0, 0, 4, true, {}},
        {{}, word::max_k, 0, 0, 2, 4, true, {}},         {{}, word::max, 0, 0, 0, 4, false, {}},
        {{}, word::min, 0, 0, 0, 4, false, {}},
        {{5, 5, 5, 7}, word::eq, 5, 0, 0, 9, true, {7, 9, 9, 9}},
        {{5, 7, 7}, word::max, 0, 0, 0, 1, true, {1, 5, 7}},
        {{3, 3, 8}, word::min, 0, 0, 0, 10, true, {3, 8, 10}},
        {{1, 2, 3}, word::le, 3, 0, 0, 2, true, {2, 2, 2}},
        {{4, 4}, word::eq, 4, 0, 0, 4, true, {4, 4}},
        {{1, 2, 3}, word::lege, 3, 1, 0, 9, true, {1, 2, 3}},
        {{1, 2, 2, 3}, word::lege, 2, 2, 0, 9, true, {1, 3, 9, 9}},
        {{1, 2, 3}, word::gt, 3, 0, 0, 9, true, {1, 2, 3}},
        {{1, 2, 3}, word::lt, 1, 0, 0, 9, true, {1, 2, 3}},
        {{1, 2, 3}, word::max_k, 0, 0, 0, 9, true, {1, 2, 3}},
        {{1, 2, 3}, word::max_k, 0, 0, 10, 9, true, {9, 9, 9}},
        {{1, 2, 3, 4}, word::min_k, 0, 0, 2, 9, true, {3, 4, 9, 9}},
        {{1, 2, 3, 4}, word::ltgt, 1, 4, 0, 0, true, {0, 0, 1, 4}},
        {{1, 2, 3, 4}, word::ge, 3, 0, 0, 1, true, {1, 1, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(trace_of(c));
        auto ms = make<multiset_of<K>>();
        insert_all<K>(*ms, c.start);
        EXPECT_EQ(set_by<K>(*ms, c.w, c.a, c.b, c.k, c.v), c.answer);
        EXPECT_TRUE(same_keys(all_keys<K>(*ms), elements_of<K>(c.keys)));
    }
}

TEST(MultisetStrings, ReplacedElementsOwnTheirBytes) {
    auto ms = make<multiset_of<orin::xstr>>();
    for (const char* s : {"ab", "c", "ab"}) ASSERT_TRUE(ms->ins_plain(xs(s), 0));
    // Both copies of "ab" take the new key, and the result is re-sorted so they come before "c".
    EXPECT_TRUE(ms->set_eq(xs("ab"), xs("b")));
    const auto keys = all_keys<orin::xstr>(*ms);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(str(keys[0]), "b");
    EXPECT_EQ(str(keys[1]), "b");
    EXPECT_EQ(str(keys[2]), "c");
}

TEST(MultisetNaN, NaNBoundsEraseNothingAndNaNIsNeverStored) {
    const float nan = std::nanf("");
    auto ms = make<multiset_of<float>>();
    // A NaN key is refused on insert.
    EXPECT_FALSE(ms->ins_plain(nan, 0));
    insert_all<float>(*ms, {1, 2, 2});
    EXPECT_FALSE(ms->del_le(nan));
    EXPECT_FALSE(ms->del_lege(element<float>(1), nan));
    EXPECT_FALSE(ms->del_eq(nan));
    // A NaN bound selects nothing, so set_ge answers true with nothing replaced. A NaN as the new
    // key makes set_eq and set_min answer false.
    EXPECT_TRUE(ms->set_ge(nan, element<float>(9)));
    EXPECT_FALSE(ms->set_eq(element<float>(2), nan));
    EXPECT_FALSE(ms->set_min(nan));
    std::uint64_t pos = 0;
    EXPECT_FALSE(ms->get_rank(nan, pos));
    orin::xvector<float> out;
    // get_eq with a NaN answers true with an empty list, as it does for a missing key.
    EXPECT_TRUE(ms->get_eq(nan, out));
    EXPECT_EQ(out.size, 0u);
    // None of the NaN calls changed the content.
    EXPECT_TRUE(same_keys(all_keys<float>(*ms), elements_of<float>({1, 2, 2})));
}

TEST(MultisetConcurrency, ConcurrentDeletionsNeverShareAnElement) {
    constexpr int keys = 4000;
    auto ms = make<multiset_of<std::int32_t>>();
    // The keys are i % 100, so each of the 100 keys has 40 copies.
    for (int i = 0; i < keys; ++i) ASSERT_TRUE(ms->ins_plain(i % 100, 0));
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Each of the four threads deletes the three smallest elements until a call finds nothing
        // to delete.
        threads.emplace_back([&] {
            while (ms->del_min_k(3)) ++calls;
        });
    }
    for (auto& th : threads) th.join();
    // 4000 elements take 1333 calls of three and a last call of one, 1334 in all. Two calls taking
    // the same element would need more calls to empty the container.
    EXPECT_EQ(calls.load(), (keys + 2) / 3);  // three per call, the last one takes the remainder
    EXPECT_EQ(ms->size(), 0u);
}

}  // namespace
