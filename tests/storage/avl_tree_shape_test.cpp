// Exact shapes and balances that insertion, removal and rebalancing must
// produce, pinned as tables of (keys inserted, key erased, expected shape).
#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "storage/avl_tree.h"
#include "tests/storage/avl_shape.h"
#include "tests/support/test_keys.h"

namespace {

using orin::adt::avl_keys;
using map_tree = orin::adt::avl_tree<int, int, avl_keys::unique>;
using multi_tree = orin::adt::avl_tree<int, int, avl_keys::multi>;
using vyr_test::key_shape;

// Each value is ten times its key, so later checks can tell whether a value was kept or
// overwritten; ASSERT_TRUE names the key that was refused.
void insert_all(map_tree& tree, const std::vector<int>& keys) {
    for (int k : keys) ASSERT_TRUE(tree.insert(k, k * 10)) << "key " << k;
}

struct insert_case {
    const char* name;
    std::vector<int> keys;
    const char* shape;
};

// In a shape, the number after the slash is the node's balance: +1 when the left side is one level
// taller, -1 when the right side is, and 0 when they are even.
TEST(AvlTreeShape, InsertionRetraceAndRotations) {
    const insert_case cases[] = {
        {"one node", {1}, "1/0"},
        {"smaller key goes left, no rotation", {2, 1}, "2/1(1/0,.)"},
        {"larger key evens the root", {2, 1, 3}, "2/0(1/0,3/0)"},
        {"ascending triple: single left rotation", {1, 2, 3}, "2/0(1/0,3/0)"},
        {"descending triple: single right rotation", {3, 2, 1}, "2/0(1/0,3/0)"},
        {"3,1,2: double rotation", {3, 1, 2}, "2/0(1/0,3/0)"},
        {"1,3,2: double rotation", {1, 3, 2}, "2/0(1/0,3/0)"},
        {"ascending 1..7: perfect", {1, 2, 3, 4, 5, 6, 7}, "4/0(2/0(1/0,3/0),6/0(5/0,7/0))"},
        {"retrace stops at an evened ancestor", {5, 3, 8, 1}, "5/1(3/1(1/0,.),8/0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        map_tree tree;
        insert_all(tree, c.keys);
        EXPECT_EQ(key_shape(tree), c.shape);
        EXPECT_EQ(tree.check_invariants(), "");
        // Rotations that reach the root must leave the new top with no parent.
        EXPECT_EQ(tree.top()->parent, nullptr);
    }
}

struct erase_case {
    const char* name;
    std::vector<int> keys;
    int erased;
    const char* shape;
};

// When both children are present, the taller side gives the replacement: the predecessor for
// balance 0 or +1, and the successor for -1.
TEST(AvlTreeShape, RemovalSwapsAndRebalances) {
    const erase_case cases[] = {
        {"only node", {1}, 1, "."},
        {"two children, balance 0: predecessor takes the place", {2, 1, 3}, 2, "1/-1(.,3/0)"},
        {"balance +1: predecessor, its child moves up", {3, 2, 4, 1}, 3, "2/0(1/0,4/0)"},
        {"balance -1: successor, its child moves up", {2, 1, 3, 4}, 2, "3/0(1/0,4/0)"},
        {"neighbour is the node's own child", {3, 2, 4, 1}, 2, "3/0(1/0,4/0)"},
        {"leaf whose parent keeps a right child", {2, 1, 3}, 1, "2/-1(.,3/0)"},
        {"-2 over an even child: one rotation, height kept", {2, 1, 4, 3, 5}, 1,
         "4/1(2/-1(.,3/0),5/0)"},
        {"+2 over an even child: mirror", {4, 2, 5, 1, 3}, 5, "2/-1(1/0,4/1(3/0,.))"},
        {"double rotation, grandchild -1: L +1, X 0, top 0", {50, 20, 70, 10, 30, 80, 40}, 80,
         "30/0(20/1(10/0,.),50/0(40/0,70/0))"},
        {"double rotation, grandchild +1: L 0, X -1", {50, 20, 70, 10, 30, 80, 25}, 80,
         "30/0(20/0(10/0,25/0),50/-1(.,70/0))"},
        {"double rotation, grandchild 0: L 0, X 0", {50, 20, 70, 10, 30, 80, 25, 35}, 80,
         "30/0(20/0(10/0,25/0),50/0(35/0,70/0))"},
        {"mirror double rotation, grandchild +1: R -1, X 0", {50, 30, 80, 20, 70, 90, 60}, 20,
         "70/0(50/0(30/0,60/0),80/-1(.,90/0))"},
        {"mirror double rotation, grandchild -1: R 0, X +1", {50, 30, 80, 20, 70, 90, 75}, 20,
         "70/0(50/1(30/0,.),80/0(75/0,90/0))"},
        {"retrace rotates at two levels and reaches the top",
         {8, 5, 11, 3, 7, 10, 12, 2, 4, 6, 9, 1}, 12,
         "5/0(3/1(2/1(1/0,.),4/0),8/0(7/1(6/0,.),10/0(9/0,11/0)))"},
    };
    // Each row starts from a fresh tree built by insertion, erases one node by its address, and
    // compares the exact shape.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        map_tree tree;
        insert_all(tree, c.keys);
        auto* node = tree.find(c.erased);
        ASSERT_NE(node, nullptr);
        // The returned next node is not checked here; that is covered elsewhere.
        tree.erase_next(node);
        EXPECT_EQ(key_shape(tree), c.shape);
        EXPECT_EQ(tree.check_invariants(), "");
        // The erased key must be gone, so the node was unlinked and not left in place.
        EXPECT_EQ(tree.find(c.erased), nullptr);
    }
}

// Three equal keys go to the right of their equals, so inserting them works like an ascending run
// and forces a rotation.
TEST(AvlTreeShape, MultimapTripleKeepsInsertionOrder) {
    multi_tree tree;
    for (int v = 1; v <= 3; ++v) ASSERT_TRUE(tree.insert(5, v));
    using node = multi_tree::node_type;
    // Labels by value, because all keys are 5 and a key label could not show where the rotation
    // put each node.
    const auto by_value = [](const node& n) { return std::to_string(n.value); };
    EXPECT_EQ(vyr_test::avl_shape(static_cast<const node*>(tree.top()), by_value),
              "2/0(1/0,3/0)");
    EXPECT_EQ(tree.count, 3u);
    std::vector<int> walk;
    for (auto* n = tree.first(); n != nullptr; n = n->next()) walk.push_back(n->value);
    EXPECT_EQ(walk, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(tree.check_invariants(), "");
}

// A refused insert must change nothing: not the shape, not the count, and not the stored value
// (still key × 10, not -1).
TEST(AvlTreeShape, UniqueTreeRefusesAnEqualKeyAnywhere) {
    map_tree tree;
    insert_all(tree, {5, 3, 8, 1, 4});
    const std::string before = key_shape(tree);
    for (int present : {5, 3, 8, 1, 4}) {
        SCOPED_TRACE(present);
        EXPECT_FALSE(tree.insert(present, -1));
        EXPECT_EQ(key_shape(tree), before);
        EXPECT_EQ(tree.count, 5u);
        EXPECT_EQ(tree.find(present)->value, present * 10);
    }
}

// The run of a key: a unique tree's one node or a multi tree's run in
// insertion order, visited and erased with the count kept.
TEST(AvlTreeShape, EqualRunsAreVisitedAndErasedWhole) {
    multi_tree multi;
    map_tree unique;
    for (int k : {4, 2, 6, 4, 1, 4, 7}) {
        // Each value is the count before the call. A refused unique insert does not raise the
        // count, so in the unique tree 1 gets 3 and 7 gets 4, while in the multi tree they get 4
        // and 6.
        multi.insert(k, static_cast<int>(multi.count));
        unique.insert(k, static_cast<int>(unique.count));
    }
    struct run_case {
        int key;
        std::vector<int> multi_values;
        std::vector<int> unique_values;
    };
    // Key 5 was never inserted, so it checks zero visits and zero erasures.
    const run_case cases[] = {{4, {0, 3, 5}, {0}}, {7, {6}, {4}}, {1, {4}, {3}}, {5, {}, {}}};
    for (const run_case& c : cases) {
        SCOPED_TRACE(c.key);
        std::vector<int> seen;
        const auto collect = [&seen](const auto* n) { seen.push_back(n->value); };
        // for_each_equal answers how many nodes it visited, and visits them in insertion order.
        EXPECT_EQ(multi.for_each_equal(c.key, collect), c.multi_values.size());
        EXPECT_EQ(seen, c.multi_values);
        seen.clear();
        EXPECT_EQ(unique.for_each_equal(c.key, collect), c.unique_values.size());
        EXPECT_EQ(seen, c.unique_values);

        const std::uint64_t multi_before = multi.count;
        const std::uint64_t unique_before = unique.count;
        // erase_equal answers the number removed, which must match both the visit count and the
        // drop in count.
        EXPECT_EQ(multi.erase_equal(c.key), c.multi_values.size());
        EXPECT_EQ(unique.erase_equal(c.key), c.unique_values.size());
        EXPECT_EQ(multi.count, multi_before - c.multi_values.size());
        EXPECT_EQ(unique.count, unique_before - c.unique_values.size());
        EXPECT_EQ(multi.find(c.key), nullptr);
        EXPECT_EQ(unique.find(c.key), nullptr);
        EXPECT_EQ(multi.check_invariants(), "");
        EXPECT_EQ(unique.check_invariants(), "");
    }
    // Only keys 2 and 6 were never erased.
    EXPECT_EQ(multi.count, 2u);  // 2 and 6
    EXPECT_EQ(unique.count, 2u);
}

// insert_leaf hangs a new node below a given start node and answers it, or null for a key already
// present in a unique tree; it does no rebalancing.
TEST(AvlTreeShape, LeafInsertionHangsWithoutBalancing) {
    map_tree tree;
    insert_all(tree, {5});
    auto* root = tree.top();
    // Key 5 is already the root, so the unique tree refuses it.
    EXPECT_EQ(tree.insert_leaf(root, {5, 0, 0}), nullptr);
    auto* four = tree.insert_leaf(root, {4, 40, 0});
    auto* six = tree.insert_leaf(root, {6, 60, 0});
    ASSERT_NE(four, nullptr);
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(root->left, four);
    EXPECT_EQ(root->right, six);
    EXPECT_EQ(four->parent, root);
    EXPECT_EQ(root->balance, 0);  // untouched: the caller retraces

    // A start below the root restricts the descent and the equality test.
    EXPECT_NE(tree.insert_leaf(six, {5, 0, 0}), nullptr);
    EXPECT_EQ(six->left->parent, six);
}

// k·17 mod 41 goes through every key 1..40 once (1→17, 2→34, 3→10…), so insertion order is
// scrambled; held[k-1] is the node with key k.
TEST(AvlTreeShape, PositionsStayValidAcrossErase) {
    map_tree tree;
    std::vector<int> keys;
    for (int k = 1; k <= 40; ++k) keys.push_back((k * 17) % 41);
    insert_all(tree, keys);
    std::vector<map_tree::node_type*> held;
    for (int k = 1; k <= 40; ++k) held.push_back(tree.find(k));

    // Erases keys 1, 4, 7 … 40. The key after each erased one (k+1) is never itself erased, so
    // held[k] is still valid to compare.
    for (int k = 1; k <= 40; k += 3) {
        SCOPED_TRACE(k);
        auto* next = tree.erase_next(held[k - 1]);
        held[k - 1] = nullptr;
        EXPECT_EQ(next, k < 40 ? held[k] : nullptr);
        // Every surviving node must keep its address, key and value, and find must still reach it.
        // So erasing relinks nodes instead of moving their contents.
        for (int other = 1; other <= 40; ++other) {
            if (held[other - 1] == nullptr) continue;
            EXPECT_EQ(held[other - 1]->key, other);
            EXPECT_EQ(held[other - 1]->value, other * 10);
            EXPECT_EQ(tree.find(other), held[other - 1]);
        }
        ASSERT_EQ(tree.check_invariants(), "");
    }
}

// erase_next(nullptr) does nothing, on an empty tree and on a full one.
TEST(AvlTreeShape, EraseAtEndsAndOnEmptyTree) {
    map_tree tree;
    EXPECT_EQ(tree.erase_next(nullptr), nullptr);
    insert_all(tree, {1, 2, 3});
    EXPECT_EQ(tree.erase_next(nullptr), nullptr);
    EXPECT_EQ(tree.count, 3u);
    // Trace on 1,2,3: erasing the last (3) answers null, erasing the first (1) answers 2, and
    // erasing 2 empties the tree.
    EXPECT_EQ(tree.erase_next(tree.last()), nullptr);
    EXPECT_EQ(tree.count, 2u);
    EXPECT_EQ(tree.erase_next(tree.first())->key, 2);
    EXPECT_EQ(tree.erase_next(tree.first()), nullptr);
    EXPECT_EQ(tree.top(), nullptr);
    EXPECT_EQ(tree.count, 0u);
    // erase_key answers false when the key is absent.
    EXPECT_FALSE(tree.erase_key(2));
}

// rekey relinks the node it moves: the tree ends in exactly the shape that
// erasing the node and inserting (new key, its value) gives, the node keeps
// its address and value, and a refused move hangs it in again as an
// insertion of its own key would.
template <class Tree>
void expect_rekey_as_erase_then_insert(std::uint64_t seed) {
    // Both trees get the same inserts, so they start with the same shape, and the node at a given
    // in-order index is the same in both.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 rng(seed);
    for (int round = 0; round < 300; ++round) {
        Tree relinked;
        Tree rebuilt;
        // Up to 40 keys drawn from 0..29 make repeats common, so unique trees often refuse. The
        // first insert always succeeds, so count is at least 1 and the modulo is defined.
        const int size = 1 + static_cast<int>(rng() % 40);
        for (int i = 0; i < size; ++i) {
            const int k = static_cast<int>(rng() % 30);
            relinked.insert(k, i);
            rebuilt.insert(k, i);
        }
        const std::uint64_t count = relinked.count;
        const std::uint64_t target = rng() % count;
        auto* moved = relinked.first();
        auto* erased = rebuilt.first();
        for (std::uint64_t i = 0; i < target; ++i) {
            moved = moved->next();
            erased = erased->next();
        }
        const int old_key = moved->key;
        const int value = moved->value;
        const int new_key = static_cast<int>(rng() % 30);
        SCOPED_TRACE("round " + std::to_string(round) + ": " + std::to_string(old_key) + " to " +
                     std::to_string(new_key) + " in " + key_shape(relinked));
        // rekey takes the node, the new key and its current key, and answers whether the move was
        // accepted.
        const bool answer = relinked.rekey(moved, new_key, old_key);
        rebuilt.erase_next(erased);
        const bool inserted = rebuilt.insert(new_key, value);
        // On a refusal the rebuilt tree puts the old key back in. That must succeed, because the
        // same node was just erased.
        if (!inserted) {
            ASSERT_TRUE(rebuilt.insert(old_key, value));
        }
        EXPECT_EQ(answer, inserted);
        // The relinked tree must match the rebuilt one exactly, balances included, and not just in
        // key order.
        EXPECT_EQ(key_shape(relinked), key_shape(rebuilt));
        EXPECT_EQ(moved->key, inserted ? new_key : old_key);
        EXPECT_EQ(moved->value, value);
        EXPECT_EQ(relinked.count, count);
        ASSERT_EQ(relinked.check_invariants(), "");
    }
}

TEST(AvlTreeShape, RekeyRelinksIntoTheShapeOfEraseThenInsert) {
    expect_rekey_as_erase_then_insert<map_tree>(vyr_test::default_seed);
    expect_rekey_as_erase_then_insert<multi_tree>(vyr_test::default_seed);
}

TEST(AvlTreeShape, RekeyOfTheOnlyNodeAndOntoItsOwnKey) {
    map_tree tree;
    ASSERT_TRUE(tree.insert(5, 50));
    auto* only = tree.first();
    EXPECT_TRUE(tree.rekey(only, 7, 5));
    EXPECT_EQ(key_shape(tree), "7/0");
    EXPECT_EQ(tree.first(), only);
    insert_all(tree, {3, 9});
    // Rekeying onto its own key is accepted even in a unique tree, because the node is out of the
    // tree when the key is compared.
    EXPECT_TRUE(tree.rekey(only, 7, 7));  // its own key: taken out and hung in again
    // 3 is held by another node, so the unique tree refuses the move, and the count stays 3.
    EXPECT_FALSE(tree.rekey(only, 3, 7));
    EXPECT_EQ(tree.count, 3u);
    EXPECT_EQ(tree.check_invariants(), "");
}

// clear on an empty tree is allowed, and the tree can take inserts again afterwards.
TEST(AvlTreeShape, ClearFreesNodesAndZeroesTheCount) {
    map_tree tree;
    tree.clear();
    EXPECT_EQ(tree.top(), nullptr);
    EXPECT_EQ(tree.count, 0u);
    insert_all(tree, {4, 2, 6, 1, 3, 5, 7});
    tree.clear();
    EXPECT_EQ(tree.top(), nullptr);
    EXPECT_EQ(tree.count, 0u);
    EXPECT_TRUE(tree.insert(9, 90));
    EXPECT_EQ(tree.check_invariants(), "");
}

// A value whose copy fails on demand, as a string copy does when memory
// runs out.
struct fragile_value {
    // One switch shared by every copy, so the test can make the tree's internal copy throw in the
    // middle of a call.
    static inline bool fail_copies = false;
    int v = 0;

    explicit fragile_value(int x) : v(x) {}
    // Copy assignment is deleted, so the tree can only copy-construct values, and that copy is
    // what throws.
    fragile_value(const fragile_value& other) : v(other.v) {
        if (fail_copies) throw std::bad_alloc();
    }
    fragile_value& operator=(const fragile_value&) = delete;
};

TEST(AvlTreeShape, FailedNodeConstructionLeavesTheTreeUnchanged) {
    using tree_type = orin::adt::avl_tree<int, fragile_value, avl_keys::multi>;
    const fragile_value value(7);
    tree_type empty;
    fragile_value::fail_copies = true;
    // A throw while building the first node must leave the tree empty with a zero count.
    EXPECT_THROW(empty.insert(1, value), std::bad_alloc);
    fragile_value::fail_copies = false;
    EXPECT_EQ(empty.top(), nullptr);
    EXPECT_EQ(empty.count, 0u);

    tree_type tree;
    for (int k : {4, 2, 6, 1, 3}) tree.insert(k, value);
    const std::string before = key_shape(tree);
    for (int k : {0, 3, 5, 7}) {
        SCOPED_TRACE(k);
        // The entry is built before failures are switched on, because building it copies the
        // value.
        const tree_type::entry_type entry{k, value, 0};
        fragile_value::fail_copies = true;
        // Keys 0, 3, 5 and 7 put the failed node at different leaf positions, including next to an
        // equal key. After each throw, the shape, count and invariants must be as before.
        EXPECT_THROW(tree.insert(k, value), std::bad_alloc);
        EXPECT_THROW(tree.insert_leaf(tree.top(), entry), std::bad_alloc);
        fragile_value::fail_copies = false;
        EXPECT_EQ(key_shape(tree), before);
        EXPECT_EQ(tree.count, 5u);
        EXPECT_EQ(tree.check_invariants(), "");
    }
}

}  // namespace
