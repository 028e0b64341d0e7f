// Randomized differential test: the tree against std::multimap (equal keys
// kept, in insertion order) and std::map (unique keys), with every
// invariant checked after every step. Keys come from a small range so that
// runs of equal keys, refusals and empty ranges all occur often.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "storage/avl_tree.h"
#include "tests/support/test_keys.h"

namespace {

using orin::adt::avl_keys;

template <class Model>
using model_entries = std::vector<std::pair<typename Model::key_type, typename Model::mapped_type>>;

template <class Tree>
std::vector<std::pair<typename Tree::key_type, typename Tree::mapped_type>> tree_entries(
    const Tree& tree) {
    std::vector<std::pair<typename Tree::key_type, typename Tree::mapped_type>> out;
    for (auto* n = tree.first(); n != nullptr; n = n->next()) out.emplace_back(n->key, n->value);
    return out;
}

template <class Tree, class Model>
void expect_same_position(typename Tree::node_type* got, const Model& model,
                          typename Model::const_iterator want) {
    if (want == model.end()) {
        EXPECT_EQ(got, nullptr);
        return;
    }
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->key, want->first);
    EXPECT_EQ(got->value, want->second);
}

// Runs `steps` random operations on both and compares after each.
template <class Tree, class Model>
void run_against_model(std::uint64_t seed, int steps, std::int32_t key_range) {
    // Every failure message carries the seed, so a failing run can be repeated exactly with that
    // seed.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 rng(seed);
    Tree tree;
    Model model;
    // Each inserted value is a fresh serial number, so a value names exactly one node, and in a
    // multi tree the order of values inside an equal-key run records insertion order.
    std::uint64_t serial = 0;
    // Maps the generator into key_range consecutive keys around zero: with 64 the keys are
    // -32..31; for a uint8_t tree with 250 the int32 values -125..124 wrap on the cast, so -125
    // becomes 131.
    const auto random_key = [&] {
        return static_cast<typename Tree::key_type>(static_cast<std::int32_t>(rng() % key_range) -
                                                    key_range / 2);
    };

    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const auto key = random_key();
        // op 0..3 inserts, 4..5 erases, 6 finds, 7 takes equal_range, and 8..9 compares
        // lower_bound and upper_bound.
        const unsigned op = static_cast<unsigned>(rng() % 10);
        // Grow while small, shrink while large, so sizes sweep 0..~key_range.
        const bool grow = model.size() < static_cast<std::size_t>(key_range) / 2 || (rng() & 1);
        if (op < 4 && grow) {
            const auto value = serial++;
            // A unique tree answers false for a key already present; a multi tree always stores,
            // so the model's answer stays true there.
            const bool stored = tree.insert(key, value);
            bool model_stored = true;
            if constexpr (Tree::unique_keys) {
                model_stored = model.emplace(key, value).second;
            } else {
                // std::multimap places a new equal key at the end of its run, which is the order
                // the tree must keep for equal keys.
                model.emplace(key, value);  // goes after its equal keys
            }
            EXPECT_EQ(stored, model_stored);
        } else if (op < 6 && !model.empty()) {
            // Picks the same in-order index in both containers: the tree is walked from first()
            // with next(), and the model is advanced with std::next.
            const auto index = rng() % model.size();
            auto* pos = tree.first();
            for (std::uint64_t i = 0; i < index; ++i) pos = pos->next();
            // erase_next answers the node after the erased one (null at the end), which must line
            // up with the iterator std::map::erase returns.
            auto* next = tree.erase_next(pos);
            auto want = model.erase(std::next(model.begin(), static_cast<std::ptrdiff_t>(index)));
            expect_same_position<Tree>(next, model, want);
        } else if (op == 6) {
            // In a multi tree, find may answer any node of the run, so the check is only that its
            // value belongs to one of the model's equal entries.
            auto* found = tree.find(key);
            const auto [lo, hi] = model.equal_range(key);
            if (lo == hi) {
                EXPECT_EQ(found, nullptr);
            } else {
                ASSERT_NE(found, nullptr);
                EXPECT_EQ(found->key, key);
                bool among = false;
                for (auto it = lo; it != hi; ++it) among = among || it->second == found->value;
                EXPECT_TRUE(among);
            }
        } else if (op == 7) {
            const auto [first, second] = tree.equal_range(key);
            const auto [lo, hi] = model.equal_range(key);
            expect_same_position<Tree>(first, model, lo);
            expect_same_position<Tree>(second, model, hi);
            auto* n = first;
            // Walks the run node by node against the model's values, so insertion order inside the
            // run is checked, not just its length.
            for (auto it = lo; it != hi; ++it, n = n->next()) {
                ASSERT_NE(n, nullptr);
                EXPECT_EQ(n->value, it->second);
            }
            // After the run, the walk must land exactly on the end node equal_range gave.
            EXPECT_EQ(n, second);
        } else {
            expect_same_position<Tree>(tree.lower_bound(key), model, model.lower_bound(key));
            expect_same_position<Tree>(tree.upper_bound(key), model, model.upper_bound(key));
        }
        // After every step, the structural invariants, the count and the whole in-order content
        // must all still match the model; ASSERT stops the run at the first step that breaks.
        ASSERT_EQ(tree.check_invariants(), "");
        ASSERT_EQ(tree.count, model.size());
        ASSERT_EQ(tree_entries(tree), (model_entries<Model>(model.begin(), model.end())));
    }
}

// Four runs with key ranges 64, 128, 256 and 512 and distinct seeds, so sizes and how often keys
// repeat both vary.
TEST(AvlTreeModel, MultiKeysMatchStdMultimap) {
    for (std::uint64_t run = 0; run < 4; ++run) {
        run_against_model<orin::adt::avl_tree<std::int32_t, std::uint64_t, avl_keys::multi>,
                          std::multimap<std::int32_t, std::uint64_t>>(
            vyr_test::default_seed + run, 3000, 64 << run);
    }
}

TEST(AvlTreeModel, UniqueKeysMatchStdMap) {
    for (std::uint64_t run = 0; run < 4; ++run) {
        run_against_model<orin::adt::avl_tree<std::int32_t, std::uint64_t, avl_keys::unique>,
                          std::map<std::int32_t, std::uint64_t>>(
            vyr_test::default_seed + 100 + run, 3000, 64 << run);
    }
}

// int8_t with range 200 uses keys -100..99, near both ends of the type; uint8_t with range 250
// gets wrapped keys, so keys near 255 occur.
TEST(AvlTreeModel, NarrowSignedAndUnsignedKeys) {
    run_against_model<orin::adt::avl_tree<std::int8_t, std::uint64_t, avl_keys::multi>,
                      std::multimap<std::int8_t, std::uint64_t>>(vyr_test::default_seed + 7, 3000,
                                                                 200);
    run_against_model<orin::adt::avl_tree<std::uint8_t, std::uint64_t, avl_keys::unique>,
                      std::map<std::uint8_t, std::uint64_t>>(vyr_test::default_seed + 8, 3000,
                                                             250);
}

}  // namespace
