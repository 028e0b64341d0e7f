// The set and multiset kinds against their standard models over one seeded
// random run each (set -> std::set, multiset -> std::multiset): inserts and
// every selection word (the ranges lege, ltge, legt, ltgt, the bounds, eq,
// max_k, min_k, max, min) under get, del and set, with the answer, the
// list and the content compared after every step and check_invariants()
// holding throughout. Element indices stand for keys in ascending order.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ranked_set_test_util.h"

namespace {

namespace nosql = orin::db::nosql::nosql_db;
using namespace vyr_test;

// The model's selection for word w: the indices a get lists, ascending.
// k = 0 lists every key under get; under del and set it selects none.
template <class Model>
std::vector<int> selected(const Model& m, word w, int a, int b, std::uint64_t k, bool listing) {
    std::vector<int> out;
    auto take = [&](auto first, auto last) { out.assign(first, last); };
    const std::uint64_t n = m.size();
    const std::uint64_t count = k == 0 ? (listing ? n : 0) : std::min<std::uint64_t>(k, n);
    switch (w) {
        case word::lege: if (a <= b) take(m.lower_bound(a), m.upper_bound(b)); break;
        case word::ltge: if (a < b) take(m.lower_bound(a), m.lower_bound(b)); break;
        case word::legt: if (a < b) take(m.upper_bound(a), m.upper_bound(b)); break;
        case word::ltgt: if (a < b) take(m.upper_bound(a), m.lower_bound(b)); break;
        case word::eq: take(m.lower_bound(a), m.upper_bound(a)); break;
        case word::gt: take(m.upper_bound(a), m.end()); break;
        case word::lt: take(m.begin(), m.lower_bound(a)); break;
        case word::ge: take(m.lower_bound(a), m.end()); break;
        case word::le: take(m.begin(), m.upper_bound(a)); break;
        case word::max_k: take(std::prev(m.end(), static_cast<std::ptrdiff_t>(count)), m.end()); break;
        case word::min_k: take(m.begin(), std::next(m.begin(), static_cast<std::ptrdiff_t>(count))); break;
        case word::max: if (n > 0) take(std::prev(m.end()), m.end()); break;
        case word::min: if (n > 0) take(m.begin(), std::next(m.begin())); break;
    }
    return out;
}

// Erases one element equal to each index listed.
template <class Model>
void erase_each(Model& m, const std::vector<int>& keys) {
    for (int key : keys) m.erase(m.find(key));
}

bool single(word w) { return w == word::max || w == word::min; }

// The answers of a set: get lists the selection (an empty container leaves
// the caller's list alone); del erases it and answers true (max and min:
// false when empty); set replaces the one selected key, refusing none or
// several, and keeps it when new_key is already stored.
struct set_rules {
    using model = std::set<int>;
    template <typename K>
    using container = set_of<K>;

    static bool insert(model& m, int key) { return m.insert(key).second; }
    static bool del(model& m, word w, int a, int b, std::uint64_t k) {
        const std::vector<int> keys = selected(m, w, a, b, k, false);
        erase_each(m, keys);
        return !single(w) || !keys.empty();
    }
    static bool set(model& m, word w, int a, int b, std::uint64_t k, int v) {
        const std::vector<int> keys = selected(m, w, a, b, k, false);
        if (keys.size() != 1) return false;
        if (m.count(v) == 0) {
            m.erase(keys[0]);
            m.insert(v);
        }
        return true;
    }
};

// The answers of a multiset: del erases every listed element and answers
// whether anything was erased; set replaces every listed element by one
// new_key each and answers true (max and min: false when empty).
struct multiset_rules {
    using model = std::multiset<int>;
    template <typename K>
    using container = multiset_of<K>;

    static bool insert(model& m, int key) {
        m.insert(key);
        return true;
    }
    static bool del(model& m, word w, int a, int b, std::uint64_t k) {
        const std::vector<int> keys = selected(m, w, a, b, k, false);
        erase_each(m, keys);
        return !keys.empty();
    }
    static bool set(model& m, word w, int a, int b, std::uint64_t k, int v) {
        const std::vector<int> keys = selected(m, w, a, b, k, false);
        if (single(w) && keys.empty()) return false;
        erase_each(m, keys);
        for (std::size_t i = 0; i < keys.size(); ++i) m.insert(v);
        return true;
    }
};

template <class Rules, typename K>
struct set_case {
    using rules = Rules;
    using key = K;
};

template <typename Case>
class set_family : public ::testing::Test {};
using cases = ::testing::Types<set_case<set_rules, std::int32_t>, set_case<set_rules, orin::xstr>,
                               set_case<set_rules, orin::date_time>, set_case<multiset_rules, std::int32_t>,
                               set_case<multiset_rules, orin::xstr>, set_case<multiset_rules, orin::date_time>>;
TYPED_TEST_SUITE(set_family, cases);

TYPED_TEST(set_family, every_selection_word_matches_the_model_over_a_seeded_run) {
    using K = typename TypeParam::key;
    using rules = typename TypeParam::rules;
    const std::uint64_t seed = default_seed;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 rng(seed);
    auto c = make<typename rules::template container<K>>();
    typename rules::model model;
    constexpr int words = static_cast<int>(word::min) + 1;
    const std::vector<int> before = {90, 91};  // an earlier list a get replaces
    for (int step = 0; step < 4000; ++step) {
        const auto w = static_cast<word>(rng() % words);
        const int a = static_cast<int>(rng() % 24);
        const int b = static_cast<int>(rng() % 24);
        const std::uint64_t k = rng() % 5;
        const int v = static_cast<int>(rng() % 24);
        const int verb = static_cast<int>(rng() % 5);  // 0, 1: ins, 2: get, 3: del, 4: set
        SCOPED_TRACE("step " + std::to_string(step) + " verb " + std::to_string(verb) + " " +
                     trace_of({{}, w, a, b, k, v, false, {}}));
        if (verb < 2) {
            ASSERT_EQ(c->ins_plain(element<K>(a), 0), rules::insert(model, a));
        } else if (verb == 2) {
            orin::xvector<K> out;
            for (int i : before) out.push_back(element<K>(i));
            const bool empty = model.empty();
            ASSERT_EQ(get_by<K>(*c, w, a, b, k, out), !single(w) || !empty);
            const std::vector<int> listed = empty ? before : selected(model, w, a, b, k, true);
            ASSERT_TRUE(same_keys(to_vector(out), elements_of<K>(listed)));
        } else if (verb == 3) {
            ASSERT_EQ(del_by<K>(*c, w, a, b, k), rules::del(model, w, a, b, k));
        } else {
            ASSERT_EQ(set_by<K>(*c, w, a, b, k, v), rules::set(model, w, a, b, k, v));
        }
        ASSERT_EQ(c->check_invariants(), "");
        ASSERT_TRUE(same_keys(all_keys<K>(*c), elements_of<K>(std::vector<int>(model.begin(), model.end()))));
    }
}

}  // namespace
