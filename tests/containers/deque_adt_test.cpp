// The deque and queue kinds: both ends, the 0-based positional insert of
// the deque, ranges and counts, empty answers, ends across block
// boundaries, bounded memory when used as a queue, and a random run against
// std::deque.
#include "containers/deque_adt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "containers/queue_adt.h"
#include "sequence_test_util.h"

namespace {

namespace nosql = orin::db::nosql::nosql_db;
using vyr_test::all_of;
using vyr_test::make;
using vyr_test::xs;
using ideque = nosql::deque_adt<std::int32_t, std::uint8_t>;
using ints = std::vector<std::int32_t>;

// Appends each value in order, so the deque reads back exactly as the list; a refused append fails
// the test but the deque is still returned.
vyr_test::adt_ptr<ideque> deque_of(const ints& values) {
    auto d = make<ideque>();
    for (std::int32_t x : values) EXPECT_TRUE(d->ins_last(x));
    return d;
}

TEST(DequeAdt, NewDequeAnswers) {
    auto d = make<ideque>();
    std::int32_t out = 0;
    std::uint64_t idx = 0;
    orin::xvector<std::int32_t> list;
    EXPECT_EQ(d->size(), 0u);
    EXPECT_FALSE(d->get_first(out));
    EXPECT_FALSE(d->get_last(out));
    EXPECT_FALSE(d->get_nth(1, out));
    EXPECT_FALSE(d->get_range(1, 1, list));
    EXPECT_FALSE(d->get_idx(1, idx));
    EXPECT_TRUE(d->get_first_k(5, list));
    EXPECT_EQ(list.size, 0u);
    EXPECT_TRUE(d->del_first());
    EXPECT_TRUE(d->del_last());
    EXPECT_TRUE(d->del_first_k(0));
    EXPECT_FALSE(d->set_all(1));
    // ins_nth takes a 0-based position up to the size, so on an empty deque only 0 is allowed and
    // it appends.
    EXPECT_FALSE(d->ins_nth(1, 1));
    EXPECT_TRUE(d->ins_nth(0, 4));
    EXPECT_EQ(all_of(*d), (ints{4}));
}

// ins_first(1), ins_first(2), ins_last(3) give 2,1,3. get_idx(1) then gives the 0-based position
// 1, while get_nth(1) is 1-based and yields the first element, 2.
TEST(DequeAdt, BothEndsAndIndexes) {
    auto d = make<ideque>();
    EXPECT_TRUE(d->ins_first(1));
    EXPECT_TRUE(d->ins_first(2));
    EXPECT_TRUE(d->ins_last(3));
    EXPECT_EQ(all_of(*d), (ints{2, 1, 3}));
    std::uint64_t idx = 0;
    std::int32_t out = 0;
    EXPECT_TRUE(d->get_idx(1, idx));
    EXPECT_EQ(idx, 1u);
    EXPECT_TRUE(d->get_nth(1, out));
    EXPECT_EQ(out, 2);

    // Traced: 1,2 then del_first gives 2, ins_first(0) gives 0,2; the two del_last calls empty it,
    // and a later ins_last must still work.
    auto m = make<ideque>();  // mixed ends
    m->ins_last(1);
    m->ins_last(2);
    m->del_first();
    m->ins_first(0);
    EXPECT_EQ(all_of(*m), (ints{0, 2}));
    m->del_last();
    m->del_last();
    EXPECT_EQ(m->size(), 0u);
    m->ins_last(7);
    EXPECT_EQ(all_of(*m), (ints{7}));

    // ins_first of 1,2,3 gives 3,2,1, so del_last has to remove the 1 inserted first and ins_last
    // must append after the 2.
    auto f = make<ideque>();  // the back popped while every element is on the front side
    for (std::int32_t x : {1, 2, 3}) f->ins_first(x);
    f->del_last();
    EXPECT_EQ(all_of(*f), (ints{3, 2}));
    f->ins_last(9);
    EXPECT_EQ(all_of(*f), (ints{3, 2, 9}));
}

// Positions are 0-based and the element is put before the one at that position: x at 2 goes before
// c, then y at 5 goes before e in the seven-element list; 9 exceeds the size 8 and is refused.
TEST(DequeAdt, InsertNthTakesAZeroBasedIndex) {
    auto d = make<nosql::deque_adt<orin::xstr, std::uint8_t>>();
    for (const char* s : {"a", "b", "c", "d", "e", "f"}) d->ins_last(xs(s));
    EXPECT_TRUE(d->ins_nth(2, xs("x")));
    EXPECT_TRUE(d->ins_nth(5, xs("y")));
    EXPECT_FALSE(d->ins_nth(9, xs("z")));
    orin::xvector<orin::xstr> all;
    d->get_all(all);
    EXPECT_EQ(vyr_test::strs(all), (std::vector<std::string>{"a", "b", "x", "c", "d", "y", "e", "f"}));
}

// Each row runs on a fresh 1..5 deque. Positions are 1-based and inclusive, and a range end past
// the size is clipped: set_range(2, 10) zeroes positions 2 to 5. Reversed ranges, zero counts and
// positions past the end are refused and change nothing. del_nth and del_range are refused on this
// kind.
TEST(DequeAdt, RangesCountsAndOverwrites) {
    struct Case {
        const char* what;
        bool (*op)(ideque&);
        bool ok;
        ints want;
    } cases[] = {
        {"set range", [](ideque& d) { return d.set_range(2, 10, 0); }, true, {1, 0, 0, 0, 0}},
        {"set range reversed", [](ideque& d) { return d.set_range(3, 2, 0); }, false, {1, 2, 3, 4, 5}},
        {"set first_k", [](ideque& d) { return d.set_first_k(2, 0); }, true, {0, 0, 3, 4, 5}},
        {"set last_k", [](ideque& d) { return d.set_last_k(2, 0); }, true, {1, 2, 3, 0, 0}},
        {"set last_k 0", [](ideque& d) { return d.set_last_k(0, 0); }, false, {1, 2, 3, 4, 5}},
        {"set nth", [](ideque& d) { return d.set_nth(5, 0); }, true, {1, 2, 3, 4, 0}},
        {"set nth past", [](ideque& d) { return d.set_nth(6, 0); }, false, {1, 2, 3, 4, 5}},
        {"set first", [](ideque& d) { return d.set_first(0); }, true, {0, 2, 3, 4, 5}},
        {"set last", [](ideque& d) { return d.set_last(0); }, true, {1, 2, 3, 4, 0}},
        {"set all", [](ideque& d) { return d.set_all(6); }, true, {6, 6, 6, 6, 6}},
        {"del first_k", [](ideque& d) { return d.del_first_k(10); }, true, {}},
        {"del last_k", [](ideque& d) { return d.del_last_k(2); }, true, {1, 2, 3}},
        {"del all", [](ideque& d) { return d.del_all(); }, true, {}},
        {"no del nth", [](ideque& d) { return d.del_nth(1); }, false, {1, 2, 3, 4, 5}},
        {"no del range", [](ideque& d) { return d.del_range(1, 2); }, false, {1, 2, 3, 4, 5}},
    };
    // A fresh deque per row keeps one row's change from reaching the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = deque_of({1, 2, 3, 4, 5});
        EXPECT_EQ(c.op(*d), c.ok);
        EXPECT_EQ(all_of(*d), c.want);
    }
    // The reads append to out and a refused read appends nothing, so out collects 2,3,4,5 from
    // get_range(2, 10) and then 4,5 from get_last_k(2). Position 0 and a start of 6 are both
    // outside 1..5.
    auto d = deque_of({1, 2, 3, 4, 5});
    orin::xvector<std::int32_t> out;
    EXPECT_TRUE(d->get_range(2, 10, out));
    EXPECT_FALSE(d->get_range(0, 2, out));
    EXPECT_FALSE(d->get_range(6, 7, out));
    EXPECT_TRUE(d->get_last_k(2, out));
    EXPECT_FALSE(d->get_first_k(0, out));
    EXPECT_EQ(vyr_test::to_vector(out), (ints{2, 3, 4, 5, 4, 5}));
}

// A NaN is never found, not even by itself, while 0.0 matches the stored -0.0 at 0-based position
// 1.
TEST(DequeAdt, FloatIndexSkipsNaNAndMatchesSignedZero) {
    auto d = make<nosql::deque_adt<float, std::uint8_t>>();
    d->ins_last(std::nanf(""));
    d->ins_last(-0.0f);
    std::uint64_t idx = 9;
    EXPECT_FALSE(d->get_idx(std::nanf(""), idx));
    EXPECT_TRUE(d->get_idx(0.0f, idx));
    EXPECT_EQ(idx, 1u);
}

// 2000 elements are kept in place while 198000 append and pop-front pairs run. At most 4 blocks
// and a map of 16 show the storage does not grow with the total pushed; the pops removed
// 0..197999, leaving 198000..199999.
TEST(DequeAdt, UsedAsAQueueKeepsBoundedMemory) {
    auto d = make<ideque>();
    for (std::int32_t i = 0; i < 2000; ++i) d->ins_last(i);
    for (std::int32_t i = 2000; i < 200000; ++i) {
        ASSERT_TRUE(d->ins_last(i));
        ASSERT_TRUE(d->del_first());
    }
    EXPECT_LE(d->elements.block_count(), 4u);
    EXPECT_EQ(d->elements.map_size(), 16u);
    std::int32_t first = 0;
    std::int32_t last = 0;
    EXPECT_TRUE(d->get_first(first));
    EXPECT_TRUE(d->get_last(last));
    EXPECT_EQ(first, 198000);
    EXPECT_EQ(last, 199999);
}

// A seeded run against std::deque over six operations, with the sizes compared after each step and
// the full contents at the end. Pops on an empty deque are issued without checking their answer,
// and the model skips them.
TEST(DequeAdt, RandomOperationsMatchStdDeque) {
    const unsigned seed = 4242;
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    auto d = make<ideque>();
    std::deque<std::int32_t> model;
    for (int step = 0; step < 20000; ++step) {
        const auto x = static_cast<std::int32_t>(rng() % 1000);
        switch (rng() % 6) {
            case 0: d->ins_first(x); model.push_front(x); break;
            case 1: d->ins_last(x); model.push_back(x); break;
            case 2: d->del_first(); if (!model.empty()) model.pop_front(); break;
            case 3: d->del_last(); if (!model.empty()) model.pop_back(); break;
            case 4: {
                // p lies in 0..size, so every insert is valid, and p equal to the size appends.
                const std::uint64_t p = rng() % (model.size() + 1);
                ASSERT_TRUE(d->ins_nth(p, x));
                model.insert(model.begin() + static_cast<std::ptrdiff_t>(p), x);
                break;
            }
            default: {
                // n lies in 1..size+1; the top value is one past the end, so set_nth must refuse
                // it and the model stays unchanged.
                const std::uint64_t n = 1 + rng() % (model.size() + 1);
                ASSERT_EQ(d->set_nth(n, x), n <= model.size());
                if (n <= model.size()) model[n - 1] = x;
            }
        }
        ASSERT_EQ(d->size(), model.size());
    }
    EXPECT_EQ(all_of(*d), ints(model.begin(), model.end()));
}

using iqueue = nosql::queue_adt<std::int32_t, std::uint8_t>;

// Traced: 1,2,3 then del_first leaves 2,3, so get_idx(3) is 1. After ins_last(2) the content is
// 2,3,2 and get_idx(2) gives 0, the first match.
TEST(QueueAdt, FirstInFirstOut) {
    auto q = make<iqueue>();
    for (std::int32_t x : {1, 2, 3}) EXPECT_TRUE(q->ins_last(x));
    EXPECT_TRUE(q->del_first());
    std::int32_t out = 0;
    std::uint64_t idx = 0;
    EXPECT_TRUE(q->get_first(out));
    EXPECT_EQ(out, 2);
    EXPECT_TRUE(q->get_last(out));
    EXPECT_EQ(out, 3);
    EXPECT_TRUE(q->get_idx(3, idx));
    EXPECT_EQ(idx, 1u);
    EXPECT_EQ(all_of(*q), (ints{2, 3}));
    q->ins_last(2);
    EXPECT_TRUE(q->get_idx(2, idx));
    EXPECT_EQ(idx, 0u);
    EXPECT_TRUE(q->set_first(7));
    EXPECT_TRUE(q->set_last(8));
    EXPECT_EQ(all_of(*q), (ints{7, 3, 8}));
    EXPECT_TRUE(q->set_all(1));
    EXPECT_EQ(all_of(*q), (ints{1, 1, 1}));
    EXPECT_TRUE(q->del_all());
    EXPECT_EQ(q->size(), 0u);
}

// Unlike the deque, the queue's del_first refuses on empty and set_all succeeds on empty. With an
// element present, get_nth, get_range, ins_first and del_last are still refused, and the content
// holds only what ins_last added.
TEST(QueueAdt, EmptyQueueAndSlotsItLacks) {
    auto q = make<iqueue>();
    std::int32_t out = 0;
    std::uint64_t idx = 0;
    orin::xvector<std::int32_t> list;
    EXPECT_FALSE(q->del_first());
    EXPECT_FALSE(q->get_first(out));
    EXPECT_FALSE(q->get_last(out));
    EXPECT_FALSE(q->set_first(1));
    EXPECT_FALSE(q->set_last(1));
    EXPECT_FALSE(q->get_idx(1, idx));
    EXPECT_TRUE(q->set_all(1));
    EXPECT_TRUE(q->get_all(list));
    EXPECT_EQ(list.size, 0u);
    q->ins_last(5);
    EXPECT_FALSE(q->get_nth(1, out));
    EXPECT_FALSE(q->get_range(1, 1, list));
    EXPECT_FALSE(q->ins_first(1));
    EXPECT_FALSE(q->del_last());
    EXPECT_TRUE(q->ins_last(0));
    EXPECT_EQ(all_of(*q), (ints{5, 0}));
}

// A string of 65535 bytes is stored and one of 65536 is refused by both ins_last and set_all;
// set_all then overwrites the single stored element with "b".
TEST(QueueAdt, StringsAndTheLengthLimit) {
    auto q = make<nosql::queue_adt<orin::xstr, std::uint8_t>>();
    EXPECT_TRUE(q->ins_last(xs(std::string(65535, 'a'))));
    EXPECT_FALSE(q->ins_last(xs(std::string(65536, 'a'))));
    EXPECT_FALSE(q->set_all(xs(std::string(65536, 'a'))));
    EXPECT_TRUE(q->set_all(xs("b")));
    orin::xstr out;
    EXPECT_TRUE(q->get_first(out));
    EXPECT_EQ(vyr_test::str(out), "b");
}

}  // namespace
