// The heap kind: array order after pushes, pops and set_min (a pop then a
// push), the tie rule, orders of several element types, NaN refusal, and a
// random run against std::priority_queue.
#include "containers/heap_adt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <queue>
#include <random>
#include <vector>

#include "sequence_test_util.h"

namespace {

namespace nosql = orin::db::nosql::nosql_db;
using vyr_test::all_of;
using vyr_test::make;
using vyr_test::xs;
using iheap = nosql::heap_adt<std::int32_t, std::uint8_t>;
using ints = std::vector<std::int32_t>;

// Pushes the values in the given order with ins_plain and a value of 0, expecting each push to
// succeed, so the array order read later is exactly what those pushes leave.
vyr_test::adt_ptr<iheap> heap_of(const ints& values) {
    auto h = make<iheap>();
    for (std::int32_t x : values) EXPECT_TRUE(h->ins_plain(x, 0));
    return h;
}

// Reads and changes of the minimum all answer false on an empty heap, while del_all answers true
// and leaves it empty.
TEST(HeapAdt, EmptyHeapAnswers) {
    auto h = make<iheap>();
    std::int32_t min = 0;
    EXPECT_FALSE(h->get_min(min));
    EXPECT_FALSE(h->del_min());
    EXPECT_FALSE(h->set_min(7));
    EXPECT_EQ(all_of(*h), ints{});
    EXPECT_EQ(h->size(), 0u);
    EXPECT_TRUE(h->del_all());
}

// Pushing 5, 3, 8, 1 gives {1, 3, 8, 5}: 1 lands at index 3, swaps with its parent 5 at index 1,
// then with 3 at the root. The pop-then-push case pops 1 from {1..7}, sifting 7 down to {2, 4, 3,
// 7, 5, 6}, then appends 10; sifting 10 down from the root instead would leave {2, 4, 3, 10, 5, 6,
// 7}.
TEST(HeapAdt, ArrayOrderAfterEachOperation) {
    struct Case {
        const char* what;
        ints pushed;
        bool (*op)(iheap&);
        ints want;
    } cases[] = {
        {"pushes", {5, 3, 8, 1}, [](iheap&) { return true; }, {1, 3, 8, 5}},
        {"del min", {5, 3, 8, 1}, [](iheap& h) { return h.del_min(); }, {3, 5, 8}},
        {"set min larger", {5, 3, 8, 1}, [](iheap& h) { return h.set_min(9); }, {3, 5, 8, 9}},
        {"set min smaller", {5, 3, 8, 1}, [](iheap& h) { return h.set_min(0); }, {0, 3, 8, 5}},
        {"set min is pop then push", {1, 2, 3, 4, 5, 6, 7}, [](iheap& h) { return h.set_min(10); },
         {2, 4, 3, 7, 5, 6, 10}},
        {"del all", {1, 2}, [](iheap& h) { return h.del_all(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto h = heap_of(c.pushed);
        EXPECT_TRUE(c.op(*h));
        EXPECT_EQ(all_of(*h), c.want);
    }
    auto h = heap_of({5, 3, 8, 1});
    std::int32_t min = 0;
    EXPECT_TRUE(h->get_min(min));
    EXPECT_EQ(min, 1);
}

TEST(HeapAdt, TieRuleSignednessAndStrings) {
    auto f = make<nosql::heap_adt<float, std::uint8_t>>();
    // The pushes leave {-1, 0, -0, 5}; del_min moves 5 to the root, whose children 0.0 and -0.0
    // compare equal, so only the sign bit shows which child was promoted.
    for (float x : {-1.0f, 0.0f, -0.0f, 5.0f}) EXPECT_TRUE(f->ins_plain(x, 0));
    EXPECT_TRUE(f->del_min());
    float min = 1;
    EXPECT_TRUE(f->get_min(min));
    EXPECT_TRUE(std::signbit(min));  // the right child moved up
    EXPECT_EQ(all_of(*f).size(), 3u);

    // 200 as an unsigned byte and -56 as a signed one share a bit pattern, so each heap must order
    // by its own type's signedness to return these minima.
    auto u = make<nosql::heap_adt<std::uint8_t, std::uint8_t>>();
    auto s = make<nosql::heap_adt<std::int8_t, std::uint8_t>>();
    u->ins_plain(200, 0);
    u->ins_plain(100, 0);
    s->ins_plain(-56, 0);
    s->ins_plain(100, 0);
    std::uint8_t umin = 0;
    std::int8_t smin = 0;
    EXPECT_TRUE(u->get_min(umin));
    EXPECT_TRUE(s->get_min(smin));
    EXPECT_EQ(umin, 100);
    EXPECT_EQ(smin, -56);

    // Draining with get_min and del_min yields the strings in ascending order: the empty string
    // first, and a prefix before its extensions.
    auto w = make<nosql::heap_adt<orin::xstr, std::uint8_t>>();
    for (const char* t : {"b", "a", "ab", ""}) EXPECT_TRUE(w->ins_plain(xs(t), 0));
    std::vector<std::string> order;
    orin::xstr top;
    while (w->get_min(top)) {
        order.push_back(vyr_test::str(top));
        EXPECT_TRUE(w->del_min());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"", "a", "ab", "b"}));
}

// A NaN is refused both as a new element and as the replacement in set_min, and the refused
// set_min leaves 2.0 in place.
TEST(HeapAdt, NaNAndOverLongStringsAreRefused) {
    auto d = make<nosql::heap_adt<double, std::uint8_t>>();
    EXPECT_FALSE(d->ins_plain(std::nan(""), 0));
    EXPECT_TRUE(d->ins_plain(2.0, 0));
    EXPECT_FALSE(d->set_min(std::nan("")));
    EXPECT_EQ(all_of(*d), (std::vector<double>{2.0}));
    auto w = make<nosql::heap_adt<orin::xstr, std::uint8_t>>();
    EXPECT_FALSE(w->ins_plain(xs(std::string(65536, 'q')), 0));
    EXPECT_EQ(w->size(), 0u);
    auto other = make<iheap>();
    other->plain_insert_allowed = false;  // built for another value type
    EXPECT_FALSE(other->ins_plain(1, 0));
}

// Each step draws a date and one of push, pop or set_min, applies it to the heap and to a
// priority_queue made a min-queue by reversing field_less, then compares minimum and size; the
// fixed seed makes a failure repeat.
TEST(HeapAdt, RandomOperationsMatchPriorityQueue) {
    const unsigned seed = 99;
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    auto h = make<nosql::heap_adt<orin::date, std::uint8_t>>();
    auto later = [](const orin::date& a, const orin::date& b) { return orin::field_less(b, a); };
    std::priority_queue<orin::date, std::vector<orin::date>, decltype(later)> model(later);
    for (int step = 0; step < 3000; ++step) {
        const orin::date x(static_cast<std::uint16_t>(2000 + rng() % 30), static_cast<std::uint8_t>(1 + rng() % 12),
                           static_cast<std::uint8_t>(1 + rng() % 28));
        switch (rng() % 3) {
            case 0:
                ASSERT_TRUE(h->ins_plain(x, 0));
                model.push(x);
                break;
            case 1:
                ASSERT_EQ(h->del_min(), !model.empty());
                if (!model.empty()) model.pop();
                break;
            default:
                // On an empty heap set_min answers false and the model is left alone; otherwise
                // the model mirrors it as a pop followed by a push.
                ASSERT_EQ(h->set_min(x), !model.empty());
                if (!model.empty()) {
                    model.pop();
                    model.push(x);
                }
        }
        orin::date min;
        ASSERT_EQ(h->get_min(min), !model.empty());
        if (!model.empty()) {
            ASSERT_TRUE(orin::field_equal(min, model.top()));
        }
        ASSERT_EQ(h->size(), model.size());
    }
}

}  // namespace
