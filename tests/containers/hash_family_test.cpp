// The hashmap and hashtable against their standard models over one seeded
// random run each (hashmap -> std::map, hashtable -> std::set), over narrow
// and wide, signed and unsigned keys: inserts, lookups, re-keys, value
// updates and deletions, with keys inside and just beyond the slot range,
// the answer and the content compared after every step and
// check_invariants() holding throughout.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "hash_test_util.h"

namespace {

using vyr_test::to_vector;

constexpr int slots = 40;
constexpr int key_range = 50;  // indices from slots on are out of range

// The key of index i: i slots above the type's lowest key.
template <typename K>
K key_at(int i) {
    return static_cast<K>(std::numeric_limits<K>::min() + i);
}

// Every changing word and lookup on one kind; the hashtable has no values,
// so its value words answer false and its model is a set of indices.
template <typename K>
struct hashmap_case {
    using key = K;
    static auto make() { return vyr_test::make_hashmap<K, std::int32_t>(std::to_string(slots)); }
    using model = std::map<int, int>;
    static constexpr bool holds_values = true;
    static void put(model& m, int i, int v) { m[i] = v; }
    static std::vector<int> indices(const model& m) {
        std::vector<int> out;
        for (const auto& [i, v] : m) out.push_back(i);
        return out;
    }
};

template <typename K>
struct hashtable_case {
    using key = K;
    static auto make() { return vyr_test::make_hashtable<K>(std::to_string(slots)); }
    using model = std::set<int>;
    static constexpr bool holds_values = false;
    static void put(model& m, int i, int) { m.insert(i); }
    static std::vector<int> indices(const model& m) { return std::vector<int>(m.begin(), m.end()); }
};

template <typename Case>
class hash_family : public ::testing::Test {};
using cases = ::testing::Types<hashmap_case<std::int8_t>, hashmap_case<std::uint16_t>, hashmap_case<std::int32_t>,
                               hashmap_case<std::uint64_t>, hashtable_case<std::int8_t>,
                               hashtable_case<std::uint16_t>, hashtable_case<std::int32_t>,
                               hashtable_case<std::uint64_t>>;
TYPED_TEST_SUITE(hash_family, cases);

TYPED_TEST(hash_family, every_word_matches_the_model_over_a_seeded_run) {
    using K = typename TypeParam::key;
    constexpr bool values = TypeParam::holds_values;
    const std::uint64_t seed = vyr_test::default_seed;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 rng(seed);
    auto c = TypeParam::make();
    typename TypeParam::model model;
    auto value_of = [&](int i) {
        if constexpr (values) return model.at(i);
        return 0;
    };
    for (int step = 0; step < 3000; ++step) {
        const int a = static_cast<int>(rng() % key_range);
        const int b = static_cast<int>(rng() % key_range);
        const auto v = static_cast<std::int32_t>(rng() % 1000);
        const int word = static_cast<int>(rng() % 8);
        SCOPED_TRACE("step " + std::to_string(step) + " word " + std::to_string(word) + " a=" +
                     std::to_string(a) + " b=" + std::to_string(b));
        const bool present = model.count(a) != 0;
        switch (word) {
            case 0:
            case 1: {
                const bool stored = a < slots && !present;
                if constexpr (values) {
                    ASSERT_EQ(c->ins_plain(key_at<K>(a), v), stored);
                } else {
                    ASSERT_EQ(c->ins_plain(key_at<K>(a), 0), stored);
                }
                if (stored) TypeParam::put(model, a, v);
                break;
            }
            case 2:
                ASSERT_EQ(c->del_eq(key_at<K>(a)), present);
                model.erase(a);
                break;
            case 3: {
                orin::xvector<K> found;
                ASSERT_EQ(c->get_eq(key_at<K>(a), found), present);
                ASSERT_EQ(found.size, present ? 1u : 0u);
                break;
            }
            case 4: {
                const bool moved = present && b < slots;
                ASSERT_EQ(c->set_eq(key_at<K>(a), key_at<K>(b)), moved);
                if (!moved || a == b) break;
                const int kept = value_of(a);
                model.erase(a);
                model.erase(b);
                TypeParam::put(model, b, kept);
                break;
            }
            case 5:
                if constexpr (values) {
                    orin::xvector<std::int32_t> got;
                    ASSERT_EQ(c->get_value(key_at<K>(a), got), present);
                    if (present) {
                        ASSERT_EQ(to_vector(got), std::vector<std::int32_t>{value_of(a)});
                    }
                } else {
                    orin::xvector<std::uint8_t> got;
                    ASSERT_FALSE(c->get_value(key_at<K>(a), got));  // a hashtable holds no values
                }
                break;
            case 6:
                if constexpr (values) {
                    ASSERT_EQ(c->set_value(key_at<K>(a), v), present);
                    if (present) model[a] = v;
                } else {
                    ASSERT_FALSE(c->set_value(key_at<K>(a), 0));
                }
                break;
            default:
                if (rng() % 10 == 0) {
                    ASSERT_TRUE(c->del_all());
                    model.clear();
                }
                break;
        }
        ASSERT_EQ(c->check_invariants(), "");
        ASSERT_EQ(c->size(), static_cast<std::uint64_t>(slots));
        orin::xvector<K> keys;
        ASSERT_TRUE(c->get_all(keys));
        std::vector<K> want;
        for (int i : TypeParam::indices(model)) want.push_back(key_at<K>(i));
        ASSERT_EQ(to_vector(keys), want);
    }
}

}  // namespace
