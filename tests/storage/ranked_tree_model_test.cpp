// Randomized differential test of the counted tree against a sorted
// std::vector (equal keys kept in insertion order for the multi flavour):
// insert, erase by key and by node, re-keying, rank, the node at every
// position (found through the subtree counts), every selection word with
// random bounds and top-k, with counts, balances and order checked after
// every step. Keys come from a small range so that equal keys, refusals and
// empty selections occur often.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "storage/ranked_avl_tree.h"
#include "tests/support/test_keys.h"

namespace {

using orin::xvector;
using orin::adt::ranked_keys;
using orin::adt::ranked_select;

using key = std::int32_t;
using model = std::vector<key>;

// The model's answer to a selection word, by definition of the word.
model model_select(const model& m, ranked_select word, key a, key b) {
    // Scans the sorted model in order, so the answer is sorted with equal keys adjacent. The first
    // four words are bounded by both a and b, the rest by a alone.
    model out;
    for (key x : m) {
        bool take = false;
        switch (word) {
            case ranked_select::lege: take = a <= x && x <= b; break;
            case ranked_select::ltge: take = a <= x && x < b; break;
            case ranked_select::legt: take = a < x && x <= b; break;
            case ranked_select::ltgt: take = a < x && x < b; break;
            case ranked_select::eq: take = x == a; break;
            case ranked_select::gt: take = x > a; break;
            case ranked_select::lt: take = x < a; break;
            case ranked_select::ge: take = x >= a; break;
            case ranked_select::le: take = x <= a; break;
        }
        if (take) out.push_back(x);
    }
    return out;
}

// The node at 0-based position i, found by descending on subtree counts.
template <class Tree>
const typename Tree::node_type* node_at(const Tree& tree, std::uint64_t i) {
    using link = orin::adt::ranked_link;
    // Descends from the root by subtree counts. With 2 nodes on the left, i == 2 is this node, i <
    // 2 goes left, and i == 4 goes right as i == 1.
    const auto* n = tree.top();
    while (n != nullptr) {
        const std::uint64_t left = link::count_of(n->left);
        if (i == left) return n;
        if (i < left) {
            n = n->left_child();
        } else {
            i -= left + 1;
            n = n->right_child();
        }
    }
    return nullptr;
}

template <class Tree>
model tree_keys(const Tree& tree) {
    model out;
    for (const auto* n = tree.first(); n != nullptr; n = n->next()) out.push_back(n->key);
    return out;
}

template <class Tree>
void check_queries(const Tree& tree, const model& m, std::mt19937_64& rng, key range) {
    // After each step: invariants, size and in-order keys, then every position both ways through
    // node_at and position_of, then a random rank probe, every selection word and top-k.
    ASSERT_EQ(tree.check_invariants(), "");
    ASSERT_EQ(tree.size(), m.size());
    ASSERT_EQ(tree_keys(tree), m);
    for (std::uint64_t i = 0; i < m.size(); ++i) {
        const auto* n = node_at(tree, i);
        ASSERT_NE(n, nullptr);
        ASSERT_EQ(n->key, m[i]);
        ASSERT_EQ(Tree::position_of(n), i);
    }
    const key probe = static_cast<key>(rng() % range) - range / 2;
    const auto lo = std::lower_bound(m.begin(), m.end(), probe) - m.begin();
    const auto hi = std::upper_bound(m.begin(), m.end(), probe) - m.begin();
    const std::int64_t rank = tree.rank(probe);
    // A key not stored ranks -1. In a multi tree, rank may land anywhere in the run of equal keys,
    // but it must name the same node that find returns.
    if (lo == hi) {
        EXPECT_EQ(rank, -1);
    } else if (Tree::unique_keys) {
        EXPECT_EQ(rank, lo);
    } else {
        EXPECT_GE(rank, lo);  // the first equal node met from the root
        EXPECT_LT(rank, hi);
        EXPECT_EQ(static_cast<std::uint64_t>(rank), Tree::position_of(tree.find(probe)));
    }

    const key a = static_cast<key>(rng() % range) - range / 2;
    const key b = static_cast<key>(rng() % range) - range / 2;
    for (int w = 0; w <= static_cast<int>(ranked_select::le); ++w) {
        const auto word = static_cast<ranked_select>(w);
        SCOPED_TRACE("word " + std::to_string(w) + " a " + std::to_string(a) + " b " + std::to_string(b));
        xvector<key> out;
        // This is a sentinel: an empty tree must leave the vector untouched, and any other tree
        // must replace its contents.
        out.push_back(12345);
        tree.select_keys(word, a, b, out);
        const model want = m.empty() ? model{12345} : model_select(m, word, a, b);
        EXPECT_EQ(model(out.begin(), out.end()), want);
    }
    // k runs from 0 to size + 2, so zero and oversized requests both occur. max_k and min_k answer
    // in ascending order, clipped to the tree's size.
    const std::uint64_t k = rng() % (m.size() + 3);
    xvector<key> top;
    EXPECT_EQ(tree.max_k(k, top), !m.empty() && k != 0);
    if (!m.empty() && k != 0) {
        const std::size_t n = std::min<std::size_t>(k, m.size());
        EXPECT_EQ(model(top.begin(), top.end()), model(m.end() - static_cast<std::ptrdiff_t>(n), m.end()));
        tree.min_k(k, top);
        EXPECT_EQ(model(top.begin(), top.end()), model(m.begin(), m.begin() + static_cast<std::ptrdiff_t>(n)));
    }
}

template <class Tree>
void run_against_model(std::uint64_t seed, int steps, key range) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 rng(seed);
    Tree tree;
    model m;
    // Keys lie in [-range/2, range/2), a range small enough for frequent repeats.
    const auto random_key = [&] { return static_cast<key>(rng() % range) - range / 2; };
    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const key k = random_key();
        // Ops 0-3 insert, 4-5 erase by key, 6-7 erase a node by position and 8-9 replace a key. An
        // insert that may not grow falls into the erase branch, and the node and replace branches
        // do nothing on an empty model.
        const unsigned op = static_cast<unsigned>(rng() % 10);
        // Always grows while the model holds fewer than half the range's keys; after that it grows
        // only on a coin flip.
        const bool grow = m.size() < static_cast<std::size_t>(range) / 2 || (rng() & 1);
        if (op < 4 && grow) {
            const bool present = std::binary_search(m.begin(), m.end(), k);
            const bool stored = tree.insert(k);
            EXPECT_EQ(stored, !(Tree::unique_keys && present));
            // Inserting after equal keys (upper_bound) models the tree keeping equal keys in
            // insertion order.
            if (stored) m.insert(std::upper_bound(m.begin(), m.end(), k), k);
        } else if (op < 6) {
            const auto it = std::lower_bound(m.begin(), m.end(), k);
            const bool present = it != m.end() && *it == k;
            EXPECT_EQ(tree.erase(k), present);
            if (present) m.erase(it);
        } else if (op < 8 && !m.empty()) {
            const std::uint64_t index = rng() % m.size();
            auto* n = const_cast<typename Tree::node_type*>(node_at(tree, index));
            auto* before = n->prev();
            auto* after = n->next();
            ASSERT_TRUE(tree.erase_node(n));
            m.erase(m.begin() + static_cast<std::ptrdiff_t>(index));
            if (before != nullptr) {
                EXPECT_EQ(before->next(), after);  // neighbours kept their nodes
            }
        } else if (!m.empty()) {
            const key from = m[rng() % m.size()];
            const bool target_present = std::binary_search(m.begin(), m.end(), k);
            const bool replaced = tree.replace_key(from, k);
            // A unique tree refuses only a target already held by another element; replacing a key
            // with itself succeeds.
            EXPECT_EQ(replaced, !(Tree::unique_keys && target_present && k != from));
            if (replaced) {
                // The model drops the first copy of from and adds k after its equals.
                m.erase(std::lower_bound(m.begin(), m.end(), from));
                m.insert(std::upper_bound(m.begin(), m.end(), k), k);
            }
        }
        check_queries(tree, m, rng, range);
        // Once tree and model disagree, every later check would fail too, so the run stops at the
        // first step with a failure.
        if (::testing::Test::HasFailure()) return;
    }
}

// Four seeds of 1500 steps over 64 possible keys.
TEST(RankedTreeModel, UniqueKeysMatchSortedVector) {
    for (std::uint64_t s = 0; s < 4; ++s) {
        run_against_model<orin::adt::ranked_avl_tree<key, ranked_keys::unique>>(vyr_test::default_seed + s,
                                                                               1500, 64);
    }
}

// A range of 24 keeps runs of equal keys long.
TEST(RankedTreeModel, EqualKeysMatchSortedVector) {
    for (std::uint64_t s = 0; s < 4; ++s) {
        run_against_model<orin::adt::ranked_avl_tree<key, ranked_keys::multi>>(vyr_test::default_seed + s,
                                                                              1500, 24);
    }
}

}  // namespace
