// Equal-key runs and bound searches: the first and last node of a run even
// when rotations spread it over both sides of its top, empty runs between
// keys, and the ends of the tree.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "storage/avl_tree.h"

namespace {

using orin::adt::avl_keys;
using multi_tree = orin::adt::avl_tree<int, char, avl_keys::multi>;
using node = multi_tree::node_type;

// Values met walking from `from` up to (not including) `to`.
std::string walk(const node* from, const node* to) {
    // Stops at `to`; reaching null first means the walk overshot, and the marker text makes the
    // failing string comparison show that.
    std::string out;
    for (const node* n = from; n != to; n = n->next()) {
        if (n == nullptr) return out + "<ran past the end>";
        out += n->value;
    }
    return out;
}

// Turns a node into its one-letter value, or "end" for null, so table rows compare as plain
// strings.
std::string value_or_end(const node* n) { return n == nullptr ? "end" : std::string(1, n->value); }

// One table row: the keys inserted, the probe key, and the expected lower bound, upper bound and
// run.
struct range_case {
    const char* name;
    std::vector<int> keys;  // values are 'a', 'b', ... in insertion order
    int probe;
    const char* lower;  // value at lower_bound, or "end"
    const char* upper;
    const char* run;  // values walked from lower to upper
};

// In the interleaved row, key 4 is inserted at positions 0, 3, 8, 9 and 12, giving values a, d, i,
// j and m; the first key above 4 is the 5 at position 6, which is 'g'.
TEST(AvlTreeRange, BoundsAndRunsTable) {
    const range_case cases[] = {
        {"empty tree", {}, 1, "end", "end", ""},
        {"single key, hit", {5}, 5, "a", "end", "a"},
        {"single key, below", {5}, 4, "a", "a", ""},
        {"single key, above", {5}, 6, "end", "end", ""},
        {"run in the middle", {1, 2, 2, 2, 3}, 2, "b", "e", "bcd"},
        {"between keys", {10, 20}, 15, "b", "b", ""},
        {"below every key", {10, 20}, 5, "a", "a", ""},
        {"above every key", {10, 20}, 25, "end", "end", ""},
        {"seven equal keys spread by rotations", {7, 7, 7, 7, 7, 7, 7}, 7, "a", "end", "abcdefg"},
        {"run at the end", {1, 9, 9}, 9, "b", "end", "bc"},
        {"interleaved inserts keep insertion order",
         {4, 2, 6, 4, 1, 3, 5, 7, 4, 4, 0, 8, 4},
         4,
         "a",
         "g",
         "adijm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        multi_tree tree;
        char value = 'a';
        for (int k : c.keys) tree.insert(k, value++);
        node* lower = tree.lower_bound(c.probe);
        node* upper = tree.upper_bound(c.probe);
        EXPECT_EQ(value_or_end(lower), c.lower);
        EXPECT_EQ(value_or_end(upper), c.upper);
        EXPECT_EQ(walk(lower, upper), c.run);
        // equal_range must give exactly the two bounds found separately, for hits and misses
        // alike.
        const auto [first, second] = tree.equal_range(c.probe);
        EXPECT_EQ(first, lower);
        EXPECT_EQ(second, upper);
        EXPECT_EQ(tree.check_invariants(), "");
    }
}

TEST(AvlTreeRange, NodeLevelRunSearches) {
    multi_tree tree;
    const char* values = "abcde";
    int keys[] = {1, 2, 2, 2, 3};
    for (int i = 0; i < 5; ++i) tree.insert(keys[i], values[i]);
    // find_first and find_last search from any subtree top: on keys 1,2,2,2,3 the run of 2 spans
    // b..d.
    EXPECT_EQ(multi_tree::find_first(tree.top(), 2)->value, 'b');
    EXPECT_EQ(multi_tree::find_last(tree.top(), 2)->value, 'd');
    EXPECT_EQ(multi_tree::find_first(tree.top(), 4), nullptr);

    multi_tree same;
    for (char v = 'a'; v <= 'g'; ++v) same.insert(7, v);
    node* lo = nullptr;
    node* hi = nullptr;
    // On a hit, equal_span answers a node with the key (here the top) and sets lo and hi to the
    // first and last nodes of the run.
    EXPECT_EQ(multi_tree::equal_span(same.top(), lo, 7, hi), same.top());
    EXPECT_EQ(lo->value, 'a');
    EXPECT_EQ(hi->value, 'g');
    // Because the top is not 'a', lo can only be found by going down the left side below the top.
    EXPECT_NE(same.top()->value, 'a');  // the run lies on both sides of its top

    multi_tree pair;
    pair.insert(10, 'a');
    pair.insert(20, 'b');
    lo = hi = nullptr;
    // On a miss, lo becomes the nearest node below the probe and hi the nearest node above it.
    EXPECT_EQ(multi_tree::equal_span(pair.top(), lo, 15, hi), nullptr);
    EXPECT_EQ(lo->value, 'a');
    EXPECT_EQ(hi->value, 'b');
    lo = hi = nullptr;
    EXPECT_EQ(multi_tree::equal_span(pair.top(), lo, 5, hi), nullptr);
    EXPECT_EQ(lo, nullptr);  // keeps the caller's value
    EXPECT_EQ(hi->value, 'a');
    lo = hi = nullptr;
    EXPECT_EQ(multi_tree::equal_span(pair.top(), lo, 25, hi), nullptr);
    EXPECT_EQ(lo->value, 'b');
    EXPECT_EQ(hi, nullptr);
}

// Probes at the ends of the key types: a gap between -1 and 1 in int8_t, the largest uint8_t, and
// the smallest int64_t.
TEST(AvlTreeRange, IntegerWidthsAtTheirLimits) {
    orin::adt::avl_tree<std::int8_t, int, avl_keys::multi> i8;
    i8.insert(-1, 1);
    i8.insert(1, 2);
    EXPECT_EQ(i8.lower_bound(0)->key, 1);
    // A probe between two keys gives an empty range: both ends are the same node.
    EXPECT_EQ(i8.equal_range(0).first, i8.equal_range(0).second);

    orin::adt::avl_tree<std::uint8_t, int, avl_keys::multi> u8;
    u8.insert(1, 1);
    u8.insert(255, 2);
    EXPECT_EQ(u8.lower_bound(2)->key, 255);
    EXPECT_EQ(u8.equal_range(255).first->key, 255);
    EXPECT_EQ(u8.equal_range(255).second, nullptr);

    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    orin::adt::avl_tree<std::int64_t, int, avl_keys::multi> i64;
    i64.insert(0, 1);
    i64.insert(min, 2);
    EXPECT_EQ(i64.lower_bound(min)->key, min);
    EXPECT_EQ(i64.upper_bound(min)->key, 0);
}

// Erasing through erase_next hands back the following node, so the loop can remove a run in place;
// `end` is not erased and keeps its address.
TEST(AvlTreeRange, EraseTheRunWhileWalking) {
    multi_tree tree;
    const int keys[] = {3, 1, 2, 2, 5, 2, 4};
    char value = 'a';
    for (int k : keys) tree.insert(k, value++);
    auto [n, end] = tree.equal_range(2);
    while (n != end) n = tree.erase_next(n);
    EXPECT_EQ(tree.count, 4u);
    EXPECT_EQ(tree.find(2), nullptr);
    // Keys 3,1,2,2,5,2,4 get values a..g; removing the 2s (c, d, f) leaves 1 b, 3 a, 4 g, 5 e in
    // key order.
    EXPECT_EQ(walk(tree.first(), nullptr), "bage");
    EXPECT_EQ(tree.check_invariants(), "");
}

}  // namespace
