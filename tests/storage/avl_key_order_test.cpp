// Key order per element type, and what it means for insertion and search:
// signed string bytes, field-wise dates and times, IEEE equality with
// -0.0 == +0.0, and NaN keys that never break the order of the others.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/xstring.h"
#include "storage/avl_tree.h"
#include "tests/support/test_keys.h"

namespace {

using orin::xstr;
using orin::adt::avl_key_order;
using orin::adt::avl_keys;
using orin::adt::avl_tree;

// Copies bytes one by one into a resized xstr, so embedded zero bytes and bytes above 0x7f arrive
// just as the std::string holds them.
xstr make_string(const std::string& bytes) {
    xstr s;
    s.resize(bytes.size(), 0);
    for (std::size_t i = 0; i < bytes.size(); ++i) s.data[i] = bytes[i];
    return s;
}

// Copies back by the view's length, so zero bytes inside a key are kept.
std::string bytes_of(const xstr& s) { return std::string(s.view()); }

struct string_case {
    std::string smaller;
    std::string larger;
};

TEST(AvlKeyOrder, StringsBySignedBytesPrefixFirst) {
    // Each pair is strictly ordered: a prefix sorts first, and bytes compare as signed chars, so
    // 0x80 (-128) is below 0x7f (127), 0xc3 and 0xff sort below 'a' and below 0x00, and 'B' (66)
    // is below 'a' (97).
    const string_case cases[] = {
        {"ab", "abc"},        {"B", "a"},  {"\xc3\xa9", "a"}, {"\x80", "\x7f"},
        {"", "\x80"},         {"", "a"},   {"ab", "b"},       {std::string("a\0", 2), "a\x01"},
        {"\xff\xff", std::string("\0", 1)},
    };
    using order = avl_key_order<xstr>;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.smaller) + " < " + testing::PrintToString(c.larger));
        const xstr a = make_string(c.smaller);
        const xstr b = make_string(c.larger);
        EXPECT_TRUE(order::less(a, b));
        EXPECT_FALSE(order::less(b, a));
        EXPECT_FALSE(order::equal(a, b));
    }
    // A default xstr and one made from no bytes are the same key, and neither is less than the
    // other.
    EXPECT_TRUE(order::equal(xstr{}, make_string("")));
    EXPECT_FALSE(order::less(xstr{}, make_string("")));
    EXPECT_TRUE(order::equal(make_string("ab"), make_string("ab")));
}

TEST(AvlKeyOrder, IntegersByWidthAndSign) {
    // Each integer type orders by its own width and signedness, e.g. -1 < 0 as int8_t while 255 is
    // the top of uint8_t.
    EXPECT_TRUE(avl_key_order<std::int8_t>::less(-1, 0));
    EXPECT_TRUE(avl_key_order<std::uint8_t>::less(0, 255));
    EXPECT_TRUE(avl_key_order<std::int64_t>::less(std::numeric_limits<std::int64_t>::min(), 0));
    EXPECT_TRUE(avl_key_order<std::uint64_t>::less(1, ~std::uint64_t{0}));
}

TEST(AvlKeyOrder, DatesAndTimesFieldByField) {
    using date_order = avl_key_order<orin::date>;
    using time_order = avl_key_order<orin::time>;
    using dt_order = avl_key_order<orin::date_time>;
    // Dates compare year, then month, then day, so day 30 of month 9 is below day 1 of month 10.
    EXPECT_TRUE(date_order::less({2020, 9, 30}, {2020, 10, 1}));
    EXPECT_TRUE(date_order::less({2019, 12, 31}, {2020, 1, 1}));
    // The test expects a default-constructed date to compare equal to the fields on the left.
    EXPECT_TRUE(date_order::equal({2020, 10, 16}, orin::date{}));
    EXPECT_TRUE(time_order::less({12, 0, 0, 1}, {12, 0, 0, 2}));
    // The fraction is compared only after the second and is not carried into it: 4000000000 at
    // second 0 is still below 0 at second 1.
    EXPECT_TRUE(time_order::less({12, 0, 0, 4000000000u}, {12, 0, 1, 0}));
    EXPECT_TRUE(time_order::less({9, 59, 59, 0}, {10, 0, 0, 0}));
    EXPECT_FALSE(time_order::equal({12, 0, 0, 1}, {12, 0, 0, 2}));
    const orin::date_time early_day_late_time({2020, 1, 1}, {23, 59, 59, 999});
    const orin::date_time late_day_early_time({2020, 1, 2}, {0, 0, 0, 0});
    // A date_time compares its date before its time, so the late time on the earlier day is the
    // smaller key.
    EXPECT_TRUE(dt_order::less(early_day_late_time, late_day_early_time));
    EXPECT_TRUE(dt_order::less({{2020, 1, 1}, {1, 0, 0, 5}}, {{2020, 1, 1}, {1, 0, 0, 6}}));
    EXPECT_TRUE(dt_order::equal(orin::date_time{}, orin::date_time{}));
}

// The tree's inlined orders agree with the core library's field-wise ones.
TEST(AvlKeyOrder, DateTimeOrdersAgreeWithCoreFieldOrder) {
    // Seed + 2 gives this test a random stream of its own, printed for a failing run.
    SCOPED_TRACE("seed " + std::to_string(vyr_test::default_seed + 2));
    std::mt19937_64 rng(vyr_test::default_seed + 2);
    // Few distinct field values, so equal fields and equal keys are common.
    const auto pick = [&](std::initializer_list<std::uint32_t> values) {
        // Picks one listed value by rng() modulo the list size.
        return *(values.begin() + rng() % values.size());
    };
    const auto random_date = [&] {
        // The picks include values outside any calendar, such as month 255, hour 255 and a
        // fraction of 4000000000, so both orders must agree on raw fields without checking them.
        return orin::date(static_cast<std::uint16_t>(pick({0, 2020, 65535})),
                          static_cast<std::uint8_t>(pick({1, 12, 255})),
                          static_cast<std::uint8_t>(pick({1, 31})));
    };
    const auto random_time = [&] {
        return orin::time(static_cast<std::uint8_t>(pick({0, 23, 255})),
                          static_cast<std::uint8_t>(pick({0, 59})),
                          static_cast<std::uint8_t>(pick({0, 59})),
                          pick({0, 1, 999999999, 4000000000u}));
    };
    for (int i = 0; i < 5000; ++i) {
        const orin::date da = random_date();
        const orin::date db = random_date();
        const orin::time ta = random_time();
        const orin::time tb = random_time();
        const orin::date_time a(da, ta);
        const orin::date_time b(db, tb);
        // ASSERT stops at the first disagreement, so a failure reports one pair.
        ASSERT_EQ(avl_key_order<orin::date>::less(da, db), orin::field_less(da, db));
        ASSERT_EQ(avl_key_order<orin::date>::equal(da, db), orin::field_equal(da, db));
        ASSERT_EQ(avl_key_order<orin::time>::less(ta, tb), orin::field_less(ta, tb));
        ASSERT_EQ(avl_key_order<orin::time>::equal(ta, tb), orin::field_equal(ta, tb));
        ASSERT_EQ(avl_key_order<orin::date_time>::less(a, b), orin::field_less(a, b));
        ASSERT_EQ(avl_key_order<orin::date_time>::equal(a, b), orin::field_equal(a, b));
    }
}

TEST(AvlKeyOrder, FloatingKeysIeeeEqualityNanLast) {
    using order = avl_key_order<double>;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // -0.0 and +0.0 are equal and neither is less; NaN sorts after +infinity, yet is neither less
    // than nor equal to another NaN.
    EXPECT_TRUE(order::equal(-0.0, 0.0));
    EXPECT_FALSE(order::less(-0.0, 0.0));
    EXPECT_TRUE(order::less(-inf, -1e308));
    EXPECT_TRUE(order::less(1e308, inf));
    EXPECT_TRUE(order::less(inf, nan));
    EXPECT_FALSE(order::less(nan, inf));
    EXPECT_FALSE(order::less(nan, nan));
    EXPECT_FALSE(order::equal(nan, nan));
    EXPECT_TRUE(avl_key_order<float>::less(1.0f, std::numeric_limits<float>::quiet_NaN()));
}

TEST(AvlKeyOrder, StringMapRefusesEqualBytesOnly) {
    avl_tree<xstr, xstr, avl_keys::unique> tree;
    // xstr{} and make_string("") are the same key, so the second insert is refused and "first"
    // stays.
    EXPECT_TRUE(tree.insert(xstr{}, make_string("first")));
    EXPECT_FALSE(tree.insert(make_string(""), make_string("second")));
    EXPECT_TRUE(tree.insert(make_string("a"), xstr{}));
    EXPECT_TRUE(tree.insert(make_string("A"), xstr{}));
    EXPECT_TRUE(tree.insert(make_string("\xc3\xa9"), xstr{}));
    std::vector<std::string> walk;
    for (auto* n = tree.first(); n != nullptr; n = n->next()) walk.push_back(bytes_of(n->key));
    // Order by signed bytes: the empty key first, then the pair 0xc3 0xa9 (negative), then 'A'
    // (65), then 'a' (97).
    EXPECT_EQ(walk, (std::vector<std::string>{"", "\xc3\xa9", "A", "a"}));
    EXPECT_EQ(bytes_of(tree.find(xstr{})->value), "first");

    // A node owns a buffer of its own, also for an empty key.
    const xstr empty;
    auto* node = tree.find(empty);
    // The node's key has non-null data although its size is 0; check_invariants answers an empty
    // text for a sound tree.
    ASSERT_NE(node->key.data, nullptr);
    EXPECT_EQ(node->key.size, 0u);
    EXPECT_EQ(tree.check_invariants(), "");
}

TEST(AvlKeyOrder, DateTimeMapKeepsKeysDifferingInFraction) {
    avl_tree<orin::date_time, std::uint8_t, avl_keys::unique> tree;
    const orin::date_time a({2020, 10, 16}, {17, 34, 36, 1});
    const orin::date_time b({2020, 10, 16}, {17, 34, 36, 2});
    // The keys differ only in the fraction, 1 against 2, so both are kept; reinserting a is
    // refused and leaves its value 1 at the front.
    EXPECT_TRUE(tree.insert(a, 1));
    EXPECT_TRUE(tree.insert(b, 2));
    EXPECT_FALSE(tree.insert(a, 3));
    EXPECT_EQ(tree.first()->value, 1);
    EXPECT_EQ(tree.find(b)->value, 2);
}

TEST(AvlKeyOrder, SignedZerosShareOneKey) {
    avl_tree<double, int, avl_keys::unique> map;
    EXPECT_TRUE(map.insert(-0.0, 1));
    // +0.0 equals the stored -0.0, so it is refused, and finding 0.0 returns the node holding 1.
    EXPECT_FALSE(map.insert(0.0, 2));
    ASSERT_NE(map.find(0.0), nullptr);
    EXPECT_EQ(map.find(0.0)->value, 1);

    avl_tree<double, int, avl_keys::multi> multi;
    multi.insert(-0.0, 1);
    multi.insert(0.0, 2);
    multi.insert(1.0, 3);
    // The multi tree keeps both zeros in insertion order; equal_range gives the first of them and,
    // as second, the first node past them, here key 1.0.
    const auto [first, second] = multi.equal_range(0.0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->value, 1);
    EXPECT_EQ(first->next()->value, 2);
    EXPECT_EQ(second->value, 3);
}

// NaN keys are stored (a NaN equals no key) but stand after every number,
// NaNs in insertion order, so every other key stays ordered and findable.
TEST(AvlKeyOrder, NanKeysKeepTheTreeSound) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    SCOPED_TRACE("seed " + std::to_string(vyr_test::default_seed));
    std::mt19937_64 rng(vyr_test::default_seed);
    avl_tree<double, int, avl_keys::unique> tree;
    std::map<double, int> numbers;
    std::vector<int> nan_values;
    for (int i = 0; i < 2000; ++i) {
        // About one insert in four is a NaN, which the unique tree accepts every time since a NaN
        // equals no key.
        if (rng() % 4 == 0) {
            EXPECT_TRUE(tree.insert(nan, i));
            nan_values.push_back(i);
        } else {
            // Whole numbers from -250 to 249 repeat often, so the tree must refuse exactly the
            // inserts that std::map refuses.
            const double key = static_cast<double>(rng() % 500) - 250.0;
            EXPECT_EQ(tree.insert(key, i), numbers.emplace(key, i).second);
        }
        // Checked after every insert, so the first insert that unbalances or misorders the tree
        // stops the test there.
        ASSERT_EQ(tree.check_invariants(), "");
    }
    for (const auto& [key, value] : numbers) {
        auto* n = tree.find(key);
        ASSERT_NE(n, nullptr) << key;
        EXPECT_EQ(n->value, value);
    }
    // Although NaN nodes are stored, every lookup by NaN returns null.
    EXPECT_EQ(tree.find(nan), nullptr);
    EXPECT_EQ(tree.lower_bound(nan), nullptr);
    EXPECT_EQ(tree.upper_bound(nan), nullptr);
    EXPECT_EQ(tree.equal_range(nan).first, nullptr);

    // An in-order walk must give the numbers in std::map order, then the NaNs in insertion order,
    // then the end.
    auto* n = tree.first();
    for (const auto& entry : numbers) {
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->key, entry.first);
        n = n->next();
    }
    for (int value : nan_values) {
        ASSERT_NE(n, nullptr);
        EXPECT_TRUE(std::isnan(n->key));
        EXPECT_EQ(n->value, value);
        n = n->next();
    }
    EXPECT_EQ(n, nullptr);

    // Erasing NaN nodes through positions works like any other erase.
    while (tree.last() != nullptr && std::isnan(tree.last()->key)) tree.erase_next(tree.last());
    EXPECT_EQ(tree.count, numbers.size());
    EXPECT_EQ(tree.check_invariants(), "");
}

// String keys rich in 0x00, 0x7f, 0x80 and 0xff against a model ordered by
// signed bytes; erasing every other element frees exactly its buffers.
TEST(AvlKeyOrder, StringMultimapMatchesSignedByteModel) {
    struct signed_less {
        // Gives the model std::multimap the tree's signed-byte order, so both sequences line up;
        // equal keys keep insertion order in both, which the value check tests.
        bool operator()(const std::string& a, const std::string& b) const {
            return orin::adt::compare_signed_bytes(a.data(), a.size(), b.data(), b.size()) < 0;
        }
    };
    SCOPED_TRACE("seed " + std::to_string(vyr_test::default_seed + 1));
    std::mt19937_64 rng(vyr_test::default_seed + 1);
    std::vector<std::string> pool;
    // 60 keys of 0 to 3 random bytes, so the 600 inserts hit each key about ten times.
    for (int i = 0; i < 60; ++i) pool.push_back(vyr_test::random_bytes(rng, rng() % 4));
    avl_tree<xstr, xstr, avl_keys::multi> tree;
    std::multimap<std::string, std::string, signed_less> model;
    for (int i = 0; i < 600; ++i) {
        const std::string& key = pool[rng() % pool.size()];
        const std::string value = std::to_string(i);
        tree.insert(make_string(key), make_string(value));
        model.emplace(key, value);
    }
    for (auto* n = tree.first(); n != nullptr;) {
        // erase_next returns the node after the one it removed; stepping once more keeps that
        // node, so the first, third, fifth and later odd positions go.
        n = tree.erase_next(n);
        if (n != nullptr) n = n->next();
    }
    for (auto it = model.begin(); it != model.end();) {
        // The model drops the same positions: erase, then one step.
        it = model.erase(it);
        if (it != model.end()) ++it;
    }
    ASSERT_EQ(tree.check_invariants(), "");
    auto it = model.begin();
    // The walk must match the model pair by pair and end together with it.
    for (auto* n = tree.first(); n != nullptr; n = n->next(), ++it) {
        ASSERT_NE(it, model.end());
        EXPECT_EQ(bytes_of(n->key), it->first);
        EXPECT_EQ(bytes_of(n->value), it->second);
    }
    EXPECT_EQ(it, model.end());
}

}  // namespace
