// The map and multimap kinds through one set of typed tests: a seeded run of
// every changing operation against the standard model of each kind
// (map -> std::map, multimap -> std::multimap, whose equal keys also stand
// in insertion order) with check_invariants() after every step, the
// answers of an empty container, NaN keys, over-long strings, operations
// the kinds do not serve, and the end of a named string container. Where
// the kinds answer differently, the test says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "map_family_test_util.h"

namespace {

namespace nosql = orin::db::nosql::nosql_db;
using namespace vyr_test;

template <typename Case>
class map_family : public ::testing::Test {};

using pairs = vyr_test::both_map_kinds<
    std::pair<std::int32_t, orin::xstr>, std::pair<std::uint8_t, std::int64_t>, std::pair<double, orin::date_time>,
    std::pair<orin::xstr, orin::xstr>, std::pair<orin::date, orin::time>, std::pair<std::int8_t, float>,
    std::pair<orin::date_time, std::uint16_t>, std::pair<orin::time, orin::date>>::type;
TYPED_TEST_SUITE(map_family, pairs);

// The model: key index -> value index, std::map or std::multimap by kind.
template <bool Unique>
using model_of = std::conditional_t<Unique, std::map<int, int>, std::multimap<int, int>>;

// The values of key's pairs in stored order.
template <class Model>
std::vector<int> run_of(const Model& model, int key) {
    std::vector<int> values;
    const auto [first, end] = model.equal_range(key);
    for (auto p = first; p != end; ++p) values.push_back(p->second);
    return values;
}

// A multimap's set_eq moves a's pairs after b's earlier pairs in the order
// the tree's descents meet them: the values under b are read back, checked
// to be b's former run followed by a permutation of a's, and the model
// takes the moved pairs in that order.
template <class C, class Model>
void expect_moved_run(C& m, Model& model, int a, int b) {
    using V = typename C::value_type;
    const std::vector<int> moved = run_of(model, a);
    const std::vector<int> under_b = run_of(model, b);
    model.erase(a);
    orin::xvector<V> got;
    ASSERT_TRUE(m.get_value(element<typename C::key_type>(b), got));
    ASSERT_EQ(got.size, under_b.size() + moved.size());
    std::vector<int> tail;
    for (std::size_t i = 0; i < got.size; ++i) {
        if (i < under_b.size()) {
            ASSERT_TRUE(same(got[i], element<V>(under_b[i])));
            continue;
        }
        const auto match =
            std::find_if(moved.begin(), moved.end(), [&](int x) { return same(got[i], element<V>(x)); });
        ASSERT_NE(match, moved.end());
        tail.push_back(*match);
    }
    std::vector<int> sorted_tail = tail;
    std::vector<int> sorted_moved = moved;
    std::sort(sorted_tail.begin(), sorted_tail.end());
    std::sort(sorted_moved.begin(), sorted_moved.end());
    ASSERT_EQ(sorted_tail, sorted_moved);
    for (int x : tail) model.emplace(b, x);
}

TYPED_TEST(map_family, matches_the_standard_model_over_a_seeded_random_run) {
    using K = typename TypeParam::key;
    using V = typename TypeParam::value;
    constexpr bool unique = TypeParam::unique;
    const std::uint64_t seed = vyr_test::default_seed;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 rng(seed);
    auto m = make<typename TypeParam::container>();
    model_of<unique> model;
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); };
    // Re-keying moves the extreme pair after every pair of its new key.
    auto move_pair = [&](auto at, int b) {
        const int kept = at->second;
        model.erase(at);
        model.emplace(b, kept);
    };
    const int keys = unique ? 60 : 25;  // a multimap's runs grow longer on fewer keys
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const int a = pick(keys);
        const int b = pick(keys);
        const int v = pick(200);
        bool answer = false;
        bool expected = false;
        switch (pick(10)) {
            case 0:
            case 1:
            case 2:
                answer = m->ins_plain(element<K>(a), element<V>(v));
                expected = !unique || model.count(a) == 0;
                if (expected) model.emplace(a, v);
                break;
            case 3:
                answer = m->del_eq(element<K>(a));
                expected = model.erase(a) > 0;
                break;
            case 4:
                answer = m->set_value(element<K>(a), element<V>(v));
                expected = model.count(a) > 0;
                for (auto p = model.lower_bound(a); p != model.upper_bound(a); ++p) p->second = v;
                break;
            case 5:
                answer = m->set_eq(element<K>(a), element<K>(b));
                expected = model.count(a) > 0 && (!unique || a == b || model.count(b) == 0);
                if (!expected || a == b) break;
                if constexpr (unique) {
                    move_pair(model.find(a), b);
                } else {
                    expect_moved_run(*m, model, a, b);
                }
                break;
            case 6: {
                answer = m->set_max(element<K>(b));
                expected = !model.empty() && (!unique || std::prev(model.end())->first == b || model.count(b) == 0);
                if (expected) move_pair(std::prev(model.end()), b);
                break;
            }
            case 7:
                answer = m->set_min(element<K>(b));
                expected = !model.empty() && (!unique || model.begin()->first == b || model.count(b) == 0);
                if (expected) move_pair(model.begin(), b);
                break;
            case 8:
                answer = m->del_min();
                expected = !model.empty();
                if (expected) model.erase(model.begin());
                break;
            default:
                answer = m->del_max();
                expected = !model.empty();
                if (expected) model.erase(std::prev(model.end()));
                break;
        }
        ASSERT_EQ(answer, expected);
        ASSERT_EQ(m->check_invariants(), "");
        ASSERT_EQ(m->size(), model.size());
        if (step % 25 != 0) continue;
        const auto got = content(*m);
        ASSERT_EQ(got.size(), model.size());
        std::size_t i = 0;
        for (const auto& [key, value] : model) {
            ASSERT_TRUE(same(got[i].first, element<K>(key))) << i;
            ASSERT_TRUE(same(got[i].second, element<V>(value))) << i;
            ++i;
        }
    }
}

TYPED_TEST(map_family, an_empty_container_answers_by_operation) {
    using K = typename TypeParam::key;
    using V = typename TypeParam::value;
    auto m = make<typename TypeParam::container>();
    const K k = element<K>(3);
    const V v = element<V>(4);
    EXPECT_EQ(m->size(), 0u);
    std::uint64_t count = 9;
    EXPECT_TRUE(m->get_count(count));
    EXPECT_EQ(count, 0u);
    K out = element<K>(7);
    EXPECT_FALSE(m->get_max(out));
    EXPECT_FALSE(m->get_min(out));
    EXPECT_TRUE(same(out, element<K>(7)));
    orin::xvector<K> keys;
    EXPECT_EQ(m->get_eq(k, keys), !TypeParam::unique);  // a multimap's eq answers true with nothing found
    EXPECT_TRUE(m->get_all(keys));
    EXPECT_EQ(keys.size, 0u);
    orin::xvector<V> values;
    EXPECT_FALSE(m->get_value(k, values));
    EXPECT_EQ(values.size, 0u);
    EXPECT_FALSE(m->set_value(k, v));
    EXPECT_FALSE(m->del_max());
    EXPECT_FALSE(m->del_min());
    EXPECT_FALSE(m->del_eq(k));
    EXPECT_FALSE(m->set_max(k));
    EXPECT_FALSE(m->set_min(k));
    EXPECT_FALSE(m->set_eq(k, k));
    EXPECT_FALSE(m->set_eq(k, element<K>(4)));
    EXPECT_TRUE(m->del_all());
    EXPECT_TRUE(m->del_all());
    EXPECT_EQ(m->size(), 0u);
    EXPECT_TRUE(m->ins_plain(k, v));
    EXPECT_EQ(m->size(), 1u);
}

// One row per kind, over (double, double); tests over other types take the
// row's kind over them.
template <typename Case>
class map_family_rules : public ::testing::Test {};
using rule_cases = vyr_test::both_map_kinds<std::pair<double, double>>::type;
TYPED_TEST_SUITE(map_family_rules, rule_cases);

TYPED_TEST(map_family_rules, a_nan_never_becomes_a_key_and_finds_nothing) {
    constexpr bool unique = TypeParam::unique;
    auto m = make<typename TypeParam::container>();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(m->ins_plain(nan, 1.0));
    ASSERT_TRUE(m->ins_plain(1.0, nan));  // a NaN value is stored as given
    ASSERT_TRUE(m->ins_plain(2.0, 2.0));
    EXPECT_EQ(m->ins_plain(2.0, 3.0), !unique);
    EXPECT_FALSE(m->set_max(nan));
    EXPECT_FALSE(m->set_min(nan));
    EXPECT_FALSE(m->set_eq(1.0, nan));
    EXPECT_FALSE(m->set_eq(2.0, nan));
    EXPECT_FALSE(m->set_eq(nan, 3.0));
    EXPECT_FALSE(m->set_eq(nan, nan));
    orin::xvector<double> keys;
    orin::xvector<double> values;
    EXPECT_EQ(m->get_eq(nan, keys), !unique);  // finds nothing either way
    EXPECT_FALSE(m->get_value(nan, values));
    EXPECT_FALSE(m->set_value(nan, 0.0));
    EXPECT_FALSE(m->del_eq(nan));
    EXPECT_EQ(keys.size + values.size, 0u);
    ASSERT_TRUE(m->get_value(1.0, values));
    EXPECT_TRUE(std::isnan(values[0]));
    ASSERT_TRUE(m->get_all(keys));
    const std::vector<double> expected = unique ? std::vector<double>{1.0, 2.0} : std::vector<double>{1.0, 2.0, 2.0};
    EXPECT_EQ(vyr_test::to_vector(keys), expected);
    EXPECT_EQ(m->check_invariants(), "");
}

TYPED_TEST(map_family_rules, strings_beyond_a_result_cell_are_refused) {
    constexpr bool unique = TypeParam::unique;
    auto m = make<typename TypeParam::template over<orin::xstr, orin::xstr>>();
    const orin::xstr longest = xs(std::string(65535, 'x'));
    const orin::xstr too_long = xs(std::string(65536, 'x'));
    EXPECT_FALSE(m->ins_plain(too_long, xs("v")));
    EXPECT_FALSE(m->ins_plain(xs("k"), too_long));
    ASSERT_TRUE(m->ins_plain(longest, longest));
    ASSERT_TRUE(m->ins_plain(xs("k"), xs("v")));
    EXPECT_EQ(m->ins_plain(xs("k"), xs("w")), !unique);
    EXPECT_FALSE(m->set_value(xs("k"), too_long));
    EXPECT_FALSE(m->set_eq(xs("k"), too_long));
    EXPECT_FALSE(m->set_max(too_long));
    EXPECT_FALSE(m->set_min(too_long));
    orin::xvector<orin::xstr> values;
    ASSERT_TRUE(m->get_value(xs("k"), values));
    ASSERT_EQ(values.size, unique ? 1u : 2u);
    EXPECT_EQ(str(values[0]), "v");
    if (!unique) {
        EXPECT_EQ(str(values[1]), "w");
    }
    EXPECT_EQ(m->size(), unique ? 2u : 3u);
}

TYPED_TEST(map_family_rules, operations_the_kinds_do_not_serve_answer_false_and_change_nothing) {
    auto m = make<typename TypeParam::template over<std::int32_t, orin::xstr>>();
    ASSERT_TRUE(m->ins_plain(1, xs("one")));
    std::uint64_t u = 5;
    std::int32_t k = 9;
    orin::xvector<std::int32_t> keys;
    EXPECT_FALSE(m->get_rank(1, u));
    EXPECT_FALSE(m->get_nth(1, k));
    EXPECT_FALSE(m->get_first(k));
    EXPECT_FALSE(m->get_range(1, 1, keys));
    EXPECT_FALSE(m->get_lege(0, 2, keys));
    EXPECT_FALSE(m->get_gt(0, keys));
    EXPECT_FALSE(m->ins_first(2));
    EXPECT_FALSE(m->del_first());
    EXPECT_FALSE(m->del_lege(0, 2));
    EXPECT_FALSE(m->set_all(3));
    EXPECT_FALSE(m->set_lege(0, 2, 3));
    EXPECT_EQ(u, 5u);
    EXPECT_EQ(k, 9);
    EXPECT_EQ(keys.size, 0u);
    const auto pairs = content(*m);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].first, 1);
    EXPECT_EQ(str(pairs[0].second), "one");
}

TYPED_TEST(map_family_rules, ending_a_named_string_container_frees_everything_once) {
    using string_kind = typename TypeParam::template over<orin::xstr, orin::xstr>;
    string_kind* m = new string_kind();
    m->set_name("strings", 7);
    // A map's keys are all distinct; a multimap's runs are 7 keys long.
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(m->ins_plain(element<orin::xstr>(TypeParam::unique ? i : i % 7), xs(std::string(i, 'v'))));
    }
    // A map refuses the move onto a held key and stands the pair again.
    ASSERT_EQ(m->set_eq(element<orin::xstr>(3), element<orin::xstr>(5)), !TypeParam::unique);
    m->destroy();  // the sanitizer run reports any leak or double free
}

}  // namespace
