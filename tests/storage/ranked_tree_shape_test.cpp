// Exact shapes of the counted tree: insertion retrace and rotations, the
// erase neighbour choice and node swaps, the rank that depends on them, the
// bound searches, the walks' countdown and the selections with their
// result-vector rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "storage/ranked_avl_tree.h"

namespace {

using orin::xvector;
using orin::adt::ranked_keys;
using orin::adt::ranked_select;
using set_i32 = orin::adt::ranked_avl_tree<std::int32_t, ranked_keys::unique>;
using multi_i32 = orin::adt::ranked_avl_tree<std::int32_t, ranked_keys::multi>;

// node := key:count/balance, children in parentheses when there are any.
template <class Node>
std::string shape_of(const Node* n) {
    // An empty subtree prints a dot and a leaf prints only its label. For example, 1:2/-1(.,3:1/0)
    // is key 1 over 2 nodes with only a right child, so a negative balance means a taller right
    // side.
    if (n == nullptr) return ".";
    std::string out = std::to_string(n->key) + ":" + std::to_string(n->subtree_count) + "/" +
                      std::to_string(n->balance);
    if (n->left == nullptr && n->right == nullptr) return out;
    return out + "(" + shape_of(n->left_child()) + "," + shape_of(n->right_child()) + ")";
}

template <class Tree>
void fill(Tree& tree, std::initializer_list<typename Tree::key_type> keys) {
    // ASSERT inside a helper ends only the helper, not the calling test.
    for (const auto& k : keys) ASSERT_TRUE(tree.insert(k));
}

template <class T>
std::vector<T> items(const xvector<T>& v) {
    return std::vector<T>(v.begin(), v.end());
}

// Two single-rotation orders and two double-rotation orders all end with 2 at the root over 1 and
// 3.
TEST(RankedTreeShape, InsertionRotatesIntoOneShape) {
    const std::vector<std::vector<std::int32_t>> orders = {{1, 2, 3}, {3, 2, 1}, {3, 1, 2}, {1, 3, 2}};
    for (const auto& order : orders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        set_i32 tree;
        for (auto k : order) ASSERT_TRUE(tree.insert(k));
        EXPECT_EQ(shape_of(tree.top()), "2:3/0(1:1/0,3:1/0)");
        EXPECT_EQ(tree.check_invariants(), "");
    }
}

TEST(RankedTreeShape, SetRefusesEqualKeyAndChangesNothing) {
    set_i32 tree;
    fill(tree, {5, 3});
    // The shape string is compared whole, so a refused insert may not touch any count or balance.
    const std::string before = shape_of(tree.top());
    EXPECT_FALSE(tree.insert(5));
    EXPECT_EQ(shape_of(tree.top()), before);
    EXPECT_EQ(tree.size(), 2u);
}

// Equal keys go right: with 5, 5 the root is the first copy, so rank is 0. The third 5 forces a
// rotation that lifts the middle copy to the root, and since rank reports the first equal node met
// from the root, it becomes 1.
TEST(RankedTreeShape, MultisetKeepsEqualKeysAndRankFollowsShape) {
    multi_i32 tree;
    fill(tree, {5, 5});
    EXPECT_EQ(tree.rank(5), 0);  // the root is the first 5
    fill(tree, {5});
    EXPECT_EQ(shape_of(tree.top()), "5:3/0(5:1/0,5:1/0)");
    EXPECT_EQ(tree.rank(5), 1);  // the middle 5 rose to the root
    EXPECT_EQ(tree.find(5), tree.top());
}

// Removing the balanced root 2 of 1, 2, 3 moves its predecessor 1 up, leaving 1 right-heavy. With
// 1 over 2 the right side is taller, so erasing 1 lifts its successor 2.
TEST(RankedTreeShape, EraseTakesPredecessorUnlessRightIsTaller) {
    set_i32 three;
    fill(three, {1, 2, 3});
    ASSERT_TRUE(three.erase(2));
    EXPECT_EQ(shape_of(three.top()), "1:2/-1(.,3:1/0)");

    set_i32 two;
    fill(two, {1, 2});
    ASSERT_TRUE(two.erase(1));
    EXPECT_EQ(shape_of(two.top()), "2:1/0");

    // A missing key, and a key in an emptied tree, both answer false.
    EXPECT_FALSE(two.erase(7));
    ASSERT_TRUE(two.erase(2));
    EXPECT_TRUE(two.is_empty());
    EXPECT_FALSE(two.erase(2));
}

// Erasing 1 leaves 2 two levels right-heavy. Its right child 4 is even, so one left rotation makes
// 4 the root with balance +1, and the height stays 3.
TEST(RankedTreeShape, EraseRotationWithEvenSiblingKeepsHeight) {
    set_i32 tree;
    fill(tree, {2, 1, 4, 3, 5});
    ASSERT_EQ(shape_of(tree.top()), "2:5/-1(1:1/0,4:3/0(3:1/0,5:1/0))");
    ASSERT_TRUE(tree.erase(1));
    EXPECT_EQ(shape_of(tree.top()), "4:4/1(2:2/-1(.,3:1/0),5:1/0)");
    EXPECT_EQ(tree.check_invariants(), "");
}

// b, the middle 4, is the root. erase_node removes that node itself, and a and c remain the same
// objects, still linked in order.
TEST(RankedTreeShape, EraseNodeKeepsOtherNodesAndTheirOrder) {
    multi_i32 tree;
    fill(tree, {4, 4, 4});
    auto* a = tree.first();
    auto* b = a->next();
    auto* c = b->next();
    ASSERT_EQ(b, tree.top());
    ASSERT_TRUE(tree.erase_node(b));
    EXPECT_EQ(tree.first(), a);
    EXPECT_EQ(a->next(), c);
    EXPECT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree.check_invariants(), "");
}

// rank gives the position of a stored key, and -1 for an empty tree or a key not stored. The four
// bounds around 25 fall on 20 and 30, and past either end they are null.
TEST(RankedTreeShape, RankAndBoundsOnUniqueKeys) {
    set_i32 tree;
    EXPECT_EQ(tree.rank(1), -1);
    fill(tree, {10, 20, 30});
    EXPECT_EQ(tree.rank(10), 0);
    EXPECT_EQ(tree.rank(20), 1);
    EXPECT_EQ(tree.rank(30), 2);
    EXPECT_EQ(tree.rank(25), -1);
    EXPECT_EQ(tree.first_ge(25)->key, 30);
    EXPECT_EQ(tree.first_gt(25)->key, 30);
    EXPECT_EQ(tree.last_le(25)->key, 20);
    EXPECT_EQ(tree.last_lt(25)->key, 20);
    EXPECT_EQ(tree.first_gt(30), nullptr);
    EXPECT_EQ(tree.last_lt(10), nullptr);
    EXPECT_EQ(tree.first_ge(5)->key, 10);
    EXPECT_EQ(tree.last_le(35)->key, 30);
}

// Over the run 3, 3, 3, first_ge gives its first node and last_le its last. A key between runs, 4,
// bounds to the neighbours on either side.
TEST(RankedTreeShape, BoundsTakeWholeRunsOfEqualKeys) {
    multi_i32 tree;
    fill(tree, {1, 3, 3, 3, 5});
    auto* first3 = tree.first()->next();
    auto* last3 = first3->next()->next();
    EXPECT_EQ(tree.first_ge(3), first3);
    EXPECT_EQ(tree.last_le(3), last3);
    EXPECT_EQ(tree.last_lt(3)->key, 1);
    EXPECT_EQ(tree.first_gt(3)->key, 5);
    EXPECT_EQ(tree.first_ge(4)->key, 5);
    EXPECT_EQ(tree.last_lt(4), last3);
}

// Each node visited while countdown is above zero lowers it. A node met at zero is still taken,
// and the walk stops with false, so countdown 2 takes 1, 2, 3. If the tree runs out first the
// answer is true with the remainder left: 9 over five nodes leaves 4.
TEST(RankedTreeShape, WalkCountdownTakesOneMoreThanItsValue) {
    set_i32 tree;
    fill(tree, {1, 2, 3, 4, 5});
    struct walk_case {
        std::uint64_t countdown;
        bool ascending;
        std::vector<std::int32_t> keys;
        bool answer;
        std::uint64_t left;
    };
    const walk_case cases[] = {
        {2, true, {1, 2, 3}, false, 0},
        {2, false, {5, 4, 3}, false, 0},
        {4, true, {1, 2, 3, 4, 5}, false, 0},
        {5, true, {1, 2, 3, 4, 5}, true, 0},
        {9, true, {1, 2, 3, 4, 5}, true, 4},
        {0, true, {1}, false, 0},
        {std::numeric_limits<std::uint64_t>::max(), false, {5, 4, 3, 2, 1}, true,
         std::numeric_limits<std::uint64_t>::max() - 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("countdown " + std::to_string(c.countdown));
        std::vector<const set_i32::node_type*> nodes;
        std::uint64_t countdown = c.countdown;
        const bool answer = c.ascending ? set_i32::node_type::walk_asc(tree.top(), countdown, nodes)
                                        : set_i32::node_type::walk_desc(tree.top(), countdown, nodes);
        std::vector<std::int32_t> keys;
        for (const auto* n : nodes) keys.push_back(n->key);
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(countdown, c.left);
    }
}

// b matters only for the two-bound words; the one-sided cases pass 0 for it.
struct select_case {
    ranked_select word;
    std::int32_t a;
    std::int32_t b;
    std::vector<std::int32_t> want;
};

template <class Tree>
void expect_selections(const Tree& tree, const std::vector<select_case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE("word " + std::to_string(static_cast<int>(c.word)) + " a " + std::to_string(c.a) +
                     " b " + std::to_string(c.b));
        xvector<std::int32_t> out;
        out.push_back(-99);  // earlier contents are overwritten, never appended to
        tree.select_keys(c.word, c.a, c.b, out);
        EXPECT_EQ(items(out), c.want);
    }
}

// Reversed bounds (7, 3) give nothing, as does any equal pair with a strict side. One-sided words
// below or above every key give all keys or none.
TEST(RankedTreeSelect, SetRangesAndOneSidedBounds) {
    set_i32 tree;
    fill(tree, {1, 3, 5, 7, 9});
    using w = ranked_select;
    expect_selections(tree, {
        {w::lege, 3, 7, {3, 5, 7}}, {w::ltge, 3, 7, {3, 5}}, {w::legt, 3, 7, {5, 7}},
        {w::ltgt, 3, 7, {5}}, {w::lege, 4, 6, {5}}, {w::ltgt, 4, 6, {5}},
        {w::lege, 0, 100, {1, 3, 5, 7, 9}}, {w::lege, 10, 20, {}}, {w::lege, -5, 0, {}},
        {w::lege, 5, 5, {5}}, {w::lege, 4, 4, {}}, {w::legt, 5, 5, {}}, {w::ltge, 5, 5, {}},
        {w::ltgt, 5, 5, {}}, {w::lege, 7, 3, {}}, {w::eq, 5, 0, {5}}, {w::eq, 4, 0, {}},
        {w::ge, 5, 0, {5, 7, 9}}, {w::gt, 5, 0, {7, 9}}, {w::le, 5, 0, {1, 3, 5}},
        {w::lt, 5, 0, {1, 3}}, {w::ge, 4, 0, {5, 7, 9}}, {w::le, 4, 0, {1, 3}},
        {w::gt, -100, 0, {1, 3, 5, 7, 9}}, {w::ge, 10, 0, {}}, {w::lt, 1, 0, {}},
    });
}

// Runs of equal keys are taken or left whole: lt 5 takes all three 2s and none of the 5s, and ltgt
// 1, 3 takes every 2.
TEST(RankedTreeSelect, MultisetRunsAreInsideOrOutsideTogether) {
    multi_i32 tree;
    fill(tree, {2, 2, 2, 5, 5, 8});
    using w = ranked_select;
    expect_selections(tree, {
        {w::lege, 2, 2, {2, 2, 2}}, {w::ltge, 2, 5, {2, 2, 2}}, {w::legt, 2, 5, {5, 5}},
        {w::ltgt, 2, 8, {5, 5}}, {w::ltgt, 1, 3, {2, 2, 2}}, {w::ltgt, 2, 2, {}},
        {w::lege, 5, 2, {}}, {w::eq, 2, 0, {2, 2, 2}}, {w::ge, 2, 0, {2, 2, 2, 5, 5, 8}},
        {w::gt, 2, 0, {5, 5, 8}}, {w::le, 5, 0, {2, 2, 2, 5, 5}}, {w::lt, 5, 0, {2, 2, 2}},
        {w::lt, 2, 0, {}}, {w::gt, 8, 0, {}},
    });
}

TEST(RankedTreeSelect, ResultVectorIsResizedNotAppendedAndEmptyTreeLeavesIt) {
    set_i32 tree;
    xvector<std::int32_t> out;
    for (std::int32_t k : {11, 12, 13}) out.push_back(k);
    // An empty tree leaves the vector exactly as passed, for selections and for max_k and min_k,
    // which also answer false.
    tree.select_keys(ranked_select::ge, 0, 0, out);
    EXPECT_EQ(items(out), (std::vector<std::int32_t>{11, 12, 13}));
    EXPECT_FALSE(tree.max_k(2, out));
    EXPECT_FALSE(tree.min_k(2, out));
    EXPECT_EQ(items(out), (std::vector<std::int32_t>{11, 12, 13}));

    fill(tree, {1, 3, 5, 7, 9});
    for (std::int32_t k : {14, 15}) out.push_back(k);
    // A shorter result shrinks size in place: capacity is unchanged after selecting 7, 9 into a
    // vector holding five items.
    const std::uint64_t capacity = out.capacity;
    tree.select_keys(ranked_select::gt, 5, 0, out);
    EXPECT_EQ(items(out), (std::vector<std::int32_t>{7, 9}));
    EXPECT_EQ(out.capacity, capacity);
    // Reversed bounds empty the vector rather than leaving old items.
    tree.select_keys(ranked_select::lege, 7, 3, out);
    EXPECT_EQ(out.size, 0u);
}

TEST(RankedTreeSelect, TopKAscendingAndZeroRefused) {
    set_i32 tree;
    fill(tree, {1, 3, 4, 5, 7, 8, 9});
    struct top_case {
        bool largest;
        std::uint64_t k;
        std::vector<std::int32_t> want;
    };
    // Results are ascending whichever end is taken, and a k past the size yields all seven keys.
    const top_case cases[] = {
        {true, 1, {9}}, {true, 2, {8, 9}}, {false, 1, {1}}, {false, 2, {1, 3}},
        {true, 7, {1, 3, 4, 5, 7, 8, 9}}, {true, 10, {1, 3, 4, 5, 7, 8, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("k " + std::to_string(c.k));
        xvector<std::int32_t> out;
        EXPECT_TRUE(c.largest ? tree.max_k(c.k, out) : tree.min_k(c.k, out));
        EXPECT_EQ(items(out), c.want);
    }
    xvector<std::int32_t> out;
    out.push_back(42);
    // A k of 0 answers false and leaves the vector's 42 in place.
    EXPECT_FALSE(tree.max_k(0, out));
    EXPECT_FALSE(tree.min_k(0, out));
    EXPECT_EQ(items(out), std::vector<std::int32_t>{42});

    multi_i32 multi;
    fill(multi, {1, 2, 2, 2, 3, 3});
    // In the multiset, top-k counts copies: the 2 largest of 1, 2, 2, 2, 3, 3 are both 3s, and 4
    // reaches into the 2s.
    EXPECT_TRUE(multi.max_k(2, out));
    EXPECT_EQ(items(out), (std::vector<std::int32_t>{3, 3}));
    EXPECT_TRUE(multi.max_k(4, out));
    EXPECT_EQ(items(out), (std::vector<std::int32_t>{2, 2, 3, 3}));
    EXPECT_TRUE(multi.min_k(2, out));
    EXPECT_EQ(items(out), (std::vector<std::int32_t>{1, 2}));
}

TEST(RankedTreeReplace, ReplaceKeyReplacesOneElement) {
    multi_i32 tree;
    EXPECT_FALSE(tree.replace_key(1, 2));
    fill(tree, {1, 2, 2, 3});
    // min_k with the full size lists every key in order.
    const auto keys = [&] {
        xvector<std::int32_t> out;
        tree.min_k(tree.size(), out);
        return items(out);
    };
    // Each call moves only one of the two 2s to 7; the second call moves the other.
    EXPECT_TRUE(tree.replace_key(2, 7));
    EXPECT_EQ(keys(), (std::vector<std::int32_t>{1, 2, 3, 7}));
    EXPECT_TRUE(tree.replace_key(2, 7));
    EXPECT_EQ(keys(), (std::vector<std::int32_t>{1, 3, 7, 7}));
    EXPECT_FALSE(tree.replace_key(4, 9));
    // Replacing a key with itself succeeds and changes nothing.
    EXPECT_TRUE(tree.replace_key(3, 3));
    EXPECT_EQ(keys(), (std::vector<std::int32_t>{1, 3, 7, 7}));

    set_i32 unique;
    fill(unique, {3, 5});
    EXPECT_FALSE(unique.replace_key(5, 3));  // refused: 5 is stored again
    EXPECT_NE(unique.find(5), nullptr);
    EXPECT_EQ(unique.size(), 2u);
}

// Order follows the key type: int8 puts -56 left of 100, uint8 keeps 255 above 200 so only 1 is
// selected, and the empty string sorts first.
TEST(RankedTreeKeys, SignedUnsignedStringAndFloatOrders) {
    orin::adt::ranked_avl_tree<std::int8_t, ranked_keys::unique> i08;
    fill(i08, {100, -56});
    EXPECT_EQ(i08.find(-56), i08.top()->left_child());
    orin::adt::ranked_avl_tree<std::uint8_t, ranked_keys::unique> u08;
    fill(u08, {1, 255});
    xvector<std::uint8_t> bytes;
    u08.select_keys(ranked_select::lege, 0, 200, bytes);
    EXPECT_EQ(items(bytes), std::vector<std::uint8_t>{1});

    orin::adt::ranked_avl_tree<orin::xstr, ranked_keys::unique> strings;
    orin::xstr high;
    high.assign("\xC3z");
    orin::xstr ab;
    ab.assign("ab");
    orin::xstr abc;
    abc.assign("abc");
    orin::xstr empty;
    orin::xstr a;
    a.assign("a");
    fill(strings, {ab, abc, high, empty});
    EXPECT_FALSE(strings.insert(empty));
    EXPECT_EQ(strings.rank(empty), 0);
    EXPECT_EQ(strings.rank(high), 1);  // bytes compare signed: 0xC3 sorts before 'a'
    xvector<orin::xstr> out;
    strings.select_keys(ranked_select::lege, empty, a, out);
    // The range from the empty string to a holds the empty string and then the high-byte one.
    ASSERT_EQ(out.size, 2u);
    EXPECT_EQ(out[1].view(), high.view());
    strings.select_keys(ranked_select::lege, ab, ab, out);
    ASSERT_EQ(out.size, 1u);
    EXPECT_EQ(out[0].view(), "ab");

    orin::adt::ranked_avl_tree<double, ranked_keys::unique> doubles;
    ASSERT_TRUE(doubles.insert(0.0));
    // -0.0 compares equal to 0.0, so it is refused here, and later it both selects and erases the
    // 0.0 key.
    EXPECT_FALSE(doubles.insert(-0.0));
    const double nan = std::nan("");
    // A NaN key is refused, ranks -1 and is not found; as a bound it selects nothing.
    EXPECT_FALSE(doubles.insert(nan));
    EXPECT_EQ(doubles.rank(nan), -1);
    EXPECT_EQ(doubles.find(nan), nullptr);
    xvector<double> found;
    doubles.select_keys(ranked_select::le, nan, nan, found);
    EXPECT_EQ(found.size, 0u);
    doubles.select_keys(ranked_select::lege, -0.0, -0.0, found);
    EXPECT_EQ(found.size, 1u);
    EXPECT_TRUE(doubles.erase(-0.0));
    EXPECT_TRUE(doubles.is_empty());
}

// clear works on an empty tree. After clearing 1000 keys, inserting 1, 2, 3 builds the same shape
// as a new tree.
TEST(RankedTreeClear, ClearEmptiesAndTheTreeIsUsableAgain) {
    set_i32 tree;
    tree.clear();
    for (std::int32_t k = 0; k < 1000; ++k) ASSERT_TRUE(tree.insert(k));
    EXPECT_EQ(tree.size(), 1000u);
    tree.clear();
    EXPECT_EQ(tree.top(), nullptr);
    EXPECT_EQ(tree.size(), 0u);
    fill(tree, {1, 2, 3});
    EXPECT_EQ(shape_of(tree.top()), "2:3/0(1:1/0,3:1/0)");
}

}  // namespace
