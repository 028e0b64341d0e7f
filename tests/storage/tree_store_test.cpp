// Both ordered trees over their node stores: every node's destructor runs
// (erase, clear, destruction), a tree that becomes empty gives its chunks
// back, an insertion whose new chunk cannot be had is refused with the
// tree exactly as it was, and a re-key at a full chunk needs no memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <new>
#include <utility>
#include <random>
#include <string>
#include <vector>

#include "storage/avl_tree.h"
#include "storage/ranked_avl_tree.h"
#include "tests/storage/avl_shape.h"
#include "tests/support/failing_allocator.h"

namespace {

using orin::adt::avl_keys;
using orin::adt::avl_none;
using orin::adt::ranked_keys;

// A key that counts its live copies, as a string key counts its buffers.
struct tracked {
    static inline int alive = 0;
    int v = 0;

    explicit tracked(int x) : v(x) { ++alive; }
    tracked(const tracked& other) : v(other.v) { ++alive; }
    tracked& operator=(const tracked& other) = default;
    ~tracked() { --alive; }
};

struct tracked_order {
    static bool less(const tracked& a, const tracked& b) { return a.v < b.v; }
    static bool equal(const tracked& a, const tracked& b) { return a.v == b.v; }
};

// The two trees behind one face: insert, erase by key, size.
template <class K, class Order>
struct avl_face {
    using tree_type = orin::adt::avl_tree<K, avl_none, avl_keys::unique, Order>;
    tree_type tree;
    bool insert(const K& k) { return tree.insert(k, avl_none{}); }
    bool erase(const K& k) {
        if (!tree.erase_key(k)) return false;
        --tree.count;
        return true;
    }
    std::uint64_t size() const { return tree.count; }
};

template <class K, class Order>
struct ranked_face {
    using tree_type = orin::adt::ranked_avl_tree<K, ranked_keys::unique, Order>;
    tree_type tree;
    bool insert(const K& k) { return tree.insert(k); }
    bool erase(const K& k) { return tree.erase(k); }
    std::uint64_t size() const { return tree.size(); }
};

template <class Face>
class TreeStore : public testing::Test {};

using faces = testing::Types<avl_face<int, orin::adt::avl_key_order<int>>,
                             ranked_face<int, orin::adt::avl_key_order<int>>>;
TYPED_TEST_SUITE(TreeStore, faces);

// A shuffled permutation of 0..n-1 (fixed seed).
std::vector<int> shuffled(int n, std::uint32_t seed) {
    std::vector<int> keys;
    for (int i = 0; i < n; ++i) keys.push_back(i);
    std::shuffle(keys.begin(), keys.end(), std::mt19937(seed));
    return keys;
}

template <class Face>
std::string state_of(const Face& f) {
    return vyr_test::key_shape(f.tree) + " size " + std::to_string(f.size()) + " " + f.tree.check_invariants();
}

TYPED_TEST(TreeStore, EmptiedTreeGivesItsChunksBack) {
    for (int n : {1, 2, 3, 40, 1000}) {
        SCOPED_TRACE(n);
        TypeParam f;
        for (int k : shuffled(n, 7)) ASSERT_TRUE(f.insert(k));
        const std::vector<int> order = shuffled(n, 11);
        for (std::size_t i = 0; i + 1 < order.size(); ++i) ASSERT_TRUE(f.erase(order[i]));
        EXPECT_GT(f.tree.store().chunk_count(), 0u);
        EXPECT_EQ(f.tree.store().live_slots(), 1u);
        ASSERT_TRUE(f.erase(order.back()));
        EXPECT_EQ(f.tree.store().chunk_count(), 0u);
        ASSERT_TRUE(f.insert(5));  // usable again
        EXPECT_EQ(f.tree.check_invariants(), "");
        f.tree.clear();
        EXPECT_EQ(f.tree.store().chunk_count(), 0u);
        EXPECT_EQ(f.tree.top(), nullptr);
    }
}

// At every growth step (the store full: 2, 6, 14, 30 nodes; and none yet),
// an insertion that cannot get its chunk throws and leaves the tree as it
// was; with memory back the same insertion goes through.
TYPED_TEST(TreeStore, InsertionWithoutMemoryForAChunkChangesNothing) {
    for (int n : {0, 2, 6, 14, 30}) {
        SCOPED_TRACE(n);
        TypeParam f;
        for (int k : shuffled(n, 3)) ASSERT_TRUE(f.insert(2 * k));
        ASSERT_EQ(f.tree.store().live_slots(), f.tree.store().capacity_slots());
        const std::string before = state_of(f);
        for (int k : {-1, 1, 2 * n + 1}) {  // absent keys: the stored ones are even
            SCOPED_TRACE(k);
            bool refused = false;
            vyr_test::fail_allocations_from(1);
            try {
                f.insert(k);
            } catch (const std::bad_alloc&) {
                refused = true;
            }
            EXPECT_TRUE(vyr_test::stop_failing_allocations());
            EXPECT_TRUE(refused);
            EXPECT_EQ(state_of(f), before);
        }
        EXPECT_TRUE(f.insert(2 * n + 1));
        EXPECT_EQ(f.tree.check_invariants(), "");
    }
}

// Every key copy a tree makes is destroyed by erase, clear or the tree's
// own destruction.
TEST(TreeStoreDestructors, EveryNodeDestructorRuns) {
    using avl = avl_face<tracked, tracked_order>;
    using ranked = ranked_face<tracked, tracked_order>;
    {
        avl a;
        ranked r;
        for (int k : shuffled(100, 5)) {
            ASSERT_TRUE(a.insert(tracked(k)));
            ASSERT_TRUE(r.insert(tracked(k)));
        }
        EXPECT_EQ(tracked::alive, 200);
        for (int k = 0; k < 100; k += 3) {
            ASSERT_TRUE(a.erase(tracked(k)));
            ASSERT_TRUE(r.erase(tracked(k)));
        }
        EXPECT_EQ(tracked::alive, 2 * 66);
        a.tree.clear();
        EXPECT_EQ(tracked::alive, 66);
        EXPECT_EQ(a.tree.store().chunk_count(), 0u);
        for (int k : {1, 2, 3}) ASSERT_TRUE(a.insert(tracked(k)));
        EXPECT_EQ(tracked::alive, 69);
    }
    EXPECT_EQ(tracked::alive, 0);
}

// A re-key relinks its node: at a full chunk it asks for no memory, and
// the tree takes the shape of an erase and an insertion.
TEST(TreeStoreRekey, RekeyAtAFullChunkAllocatesNothing) {
    using tree_type = orin::adt::avl_tree<int, int, avl_keys::unique>;
    tree_type tree;
    tree_type model;
    for (int k : {10, 20, 30, 40, 50, 60}) {
        ASSERT_TRUE(tree.insert(k, k));
        ASSERT_TRUE(model.insert(k, k));
    }
    ASSERT_EQ(tree.store().live_slots(), tree.store().capacity_slots());
    vyr_test::fail_allocations_from(1);
    EXPECT_TRUE(tree.rekey(tree.find(20), 65, 20));
    EXPECT_FALSE(tree.rekey(tree.find(30), 40, 30));
    EXPECT_FALSE(vyr_test::stop_failing_allocations());
    for (const auto& [gone, added] : {std::pair{20, 65}, std::pair{30, 30}}) {
        model.erase_next(model.find(gone));
        model.insert(added, gone);
    }
    EXPECT_EQ(vyr_test::key_shape(tree), vyr_test::key_shape(model));
    EXPECT_EQ(tree.find(65)->value, 20);
    EXPECT_EQ(tree.check_invariants(), "");
}

}  // namespace
