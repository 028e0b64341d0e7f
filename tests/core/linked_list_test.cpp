/*
 * Tests a doubly linked list whose head, tail, count and per-node prev and next links are public.
 * Each time a test reads back contents, values_checked walks the links and checks them against
 * tail and count. erase_range is driven by a table of cases, and the list as a whole is compared
 * with std::list under random operations.
 */
#include "core/linked_list.h"

#include <gtest/gtest.h>

#include <list>
#include <random>
#include <vector>

#include "tests/support/test_keys.h"

namespace {

using list = orin::linked_list<int>;

// Walks the list both ways and checks the links against the count.
std::vector<int> values_checked(const list& l) {
    std::vector<int> forward;
    const list::node* prev = nullptr;
    // Each node's prev must point at the node visited before it, which catches a next link updated
    // without its matching prev.
    for (const list::node* n = l.head; n != nullptr; n = n->next) {
        EXPECT_EQ(n->prev, prev);
        forward.push_back(n->value);
        prev = n;
    }
    EXPECT_EQ(l.tail, prev);
    EXPECT_EQ(forward.size(), l.count);
    return forward;
}

list make(std::initializer_list<int> values) {
    list l;
    for (int v : values) l.push_back(v);
    return l;
}

// Walks i steps with no bounds check; callers pass only indices below the count.
list::node* nth(list& l, int i) {
    list::node* n = l.head;
    while (i-- > 0) n = n->next;
    return n;
}

TEST(LinkedList, EraseRange) {
    const struct {
        const char* what;
        int first;  // index; -1 = null
        int last;   // index; -1 = null
        std::vector<int> after;
        int answer;  // index into the original list; -1 = null
    } rows[] = {
        {"head to end empties", 0, -1, {}, -1},
        {"first equals last removes nothing", 2, 2, {0, 1, 2, 3, 4}, 2},
        {"head up to middle", 0, 2, {2, 3, 4}, 2},
        {"middle to end", 3, -1, {0, 1, 2}, -1},
        {"middle run", 1, 4, {0, 4}, 4},
        {"single node", 4, -1, {0, 1, 2, 3}, -1},
        {"null first", -1, 2, {0, 1, 2, 3, 4}, -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        list l = make({0, 1, 2, 3, 4});
        list::node* first = r.first < 0 ? nullptr : nth(l, r.first);
        list::node* last = r.last < 0 ? nullptr : nth(l, r.last);
        // The expected node is looked up before erasing; it is always the last argument or null, a
        // node erase_range leaves in the list.
        list::node* expected = r.answer < 0 ? nullptr : nth(l, r.answer);
        // The rows show erase_range removes the half-open run from first up to but not including
        // last, with a null last meaning to the end, and returns last; with first 1 and last 4 it
        // removes 1, 2 and 3 and leaves {0, 4}.
        EXPECT_EQ(l.erase_range(first, last), expected);
        EXPECT_EQ(values_checked(l), r.after);
        if (r.after.empty()) {
            EXPECT_EQ(l.head, nullptr);
            EXPECT_EQ(l.tail, nullptr);
            EXPECT_EQ(l.count, 0u);
        }
    }
}

TEST(LinkedList, PopFront) {
    list one = make({7});
    one.pop_front();
    EXPECT_EQ(one.head, nullptr);
    EXPECT_EQ(one.tail, nullptr);
    EXPECT_EQ(one.count, 0u);
    // pop_front on an empty list leaves it empty and does nothing else.
    one.pop_front();
    EXPECT_EQ(one.count, 0u);

    list three = make({1, 2, 3});
    three.pop_front();
    EXPECT_EQ(values_checked(three), (std::vector<int>{2, 3}));
}

// The free-vkey pattern: take the head, give back at the head.
TEST(LinkedList, AgreesWithModel) {
    // The seed goes into the trace so that a failing run can be replayed.
    std::mt19937_64 rng(vyr_test::default_seed);
    SCOPED_TRACE(vyr_test::default_seed);
    list l;
    std::list<int> model;
    for (int step = 0; step < 2000; ++step) {
        const int v = static_cast<int>(rng() % 1000);
        switch (rng() % 5) {
            case 0: l.push_back(v); model.push_back(v); break;
            case 1: l.push_front(v); model.push_front(v); break;
            case 2: l.pop_front(); if (!model.empty()) model.pop_front(); break;
            // Removes the nodes at indices 1 and 2, matching model.erase of [begin + 1, begin +
            // 3); count > 3 guarantees that nth(l, 3) exists as the end node.
            case 3:
                if (l.count > 3) {
                    l.erase_range(nth(l, 1), nth(l, 3));
                    model.erase(std::next(model.begin()), std::next(model.begin(), 3));
                }
                break;
            default:
                // Clearing on only about 1 in 50 of these steps lets the list grow long between
                // clears.
                if (rng() % 50 == 0) {
                    l.clear();
                    model.clear();
                }
        }
        ASSERT_EQ(values_checked(l), std::vector<int>(model.begin(), model.end())) << "step " << step;
    }
}

TEST(LinkedList, MoveHandsNodesOver) {
    list a = make({1, 2});
    // The moved-from list is left with no head and a count of zero, so only b holds the nodes.
    list b(std::move(a));
    EXPECT_EQ(a.head, nullptr);
    EXPECT_EQ(a.count, 0u);
    EXPECT_EQ(values_checked(b), (std::vector<int>{1, 2}));
}

}  // namespace
