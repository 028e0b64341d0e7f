// The list kind: positions, ranges, counts from an end and their answers on
// empty lists, list handles (live, stale, of another list, 0), the string
// length rule, records, and a random run against std::list with handles.
#include "containers/list_adt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "containers/element_rules.h"
#include "sequence_test_util.h"

namespace {

namespace nosql = orin::db::nosql::nosql_db;
using vyr_test::all_of;
using vyr_test::make;
using vyr_test::xs;
using ilist = nosql::list_adt<std::int32_t, std::uint8_t>;
using slist = nosql::list_adt<orin::xstr, std::uint8_t>;
using ints = std::vector<std::int32_t>;

// Appends each value at the tail, expecting success, so the list holds the values in the given
// order.
vyr_test::adt_ptr<ilist> list_of(const ints& values) {
    auto l = make<ilist>();
    for (std::int32_t x : values) EXPECT_TRUE(l->ins_last(x));
    return l;
}

// Walks next links from the head and prev links from the tail, and checks
// that every node is live under its own handle.
void expect_sound(ilist& l) {
    // Counting both ways and comparing with count and with the size of live catches a broken prev
    // link, a lost node or a leftover handle entry.
    std::uint64_t forward = 0;
    for (auto* n = l.elements.head; n != nullptr; n = n->next, ++forward) {
        // Handle 0 is the answer for no node in the walking calls, so no live node may carry it.
        ASSERT_NE(n->value.handle, 0u);
        ASSERT_EQ(l.live.at(n->value.handle), n);
    }
    std::uint64_t backward = 0;
    for (auto* n = l.elements.tail; n != nullptr; n = n->prev) ++backward;
    EXPECT_EQ(forward, l.elements.count);
    EXPECT_EQ(backward, l.elements.count);
    EXPECT_EQ(l.live.size(), l.elements.count);
}

// get_ptr answers the handle of the node nearest the head that holds v; a missing value is
// reported as a test failure and 0 comes back.
std::uint64_t handle_of(ilist& l, std::int32_t v) {
    std::uint64_t h = 0;
    EXPECT_TRUE(l.get_ptr(v, h));
    return h;
}

// Positions are 1-based and run from 1 to size + 1: inserting 9 at 3 in {1, 2, 3} puts it before
// the old third element, giving {1, 2, 9, 3}. After the append the size is 5, so 0 and 7 both lie
// outside the range.
TEST(ListAdt, InsertNthAtEveryAllowedPosition) {
    auto l = list_of({1, 2, 3});
    EXPECT_TRUE(l->ins_nth(3, 9));
    EXPECT_EQ(all_of(*l), (ints{1, 2, 9, 3}));
    EXPECT_TRUE(l->ins_nth(5, 8));  // size + 1 appends
    EXPECT_FALSE(l->ins_nth(0, 7));
    EXPECT_FALSE(l->ins_nth(7, 7));
    EXPECT_TRUE(l->ins_first(0));
    EXPECT_EQ(all_of(*l), (ints{0, 1, 2, 9, 3, 8}));
    expect_sound(*l);
    auto e = make<ilist>();
    EXPECT_TRUE(e->ins_nth(1, 5));
    EXPECT_EQ(all_of(*e), (ints{5}));
}

// Ranges are 1-based and inclusive, with the end clamped to the size, so 3..100 on five elements
// yields {3, 4, 5}; a start past the end, a reversed pair, or a 0 at either end is refused and
// leaves the output empty.
TEST(ListAdt, RangesClampAndCountsTakeAtMostAll) {
    auto l = list_of({1, 2, 3, 4, 5});
    orin::xvector<std::int32_t> out;
    EXPECT_TRUE(l->get_range(3, 100, out));
    EXPECT_EQ(vyr_test::to_vector(out), (ints{3, 4, 5}));
    for (auto [a, b] : std::initializer_list<std::pair<int, int>>{{6, 7}, {2, 1}, {0, 2}, {1, 0}}) {
        orin::xvector<std::int32_t> none;
        EXPECT_FALSE(l->get_range(a, b, none)) << a << ".." << b;
        EXPECT_EQ(none.size, 0u);
    }
    orin::xvector<std::int32_t> last;
    EXPECT_TRUE(l->get_last_k(2, last));
    EXPECT_EQ(vyr_test::to_vector(last), (ints{4, 5}));
    orin::xvector<std::int32_t> first;
    EXPECT_TRUE(l->get_first_k(9, first));
    EXPECT_EQ(vyr_test::to_vector(first), (ints{1, 2, 3, 4, 5}));
    EXPECT_FALSE(l->get_first_k(0, first));
    // The writes trace as {1, 2, 3, 0, 0} once positions 4..5 become 0, then 7 at the front and 6
    // at the back; deleting 2..9 keeps only the first element.
    EXPECT_TRUE(l->set_range(4, 9, 0));
    EXPECT_TRUE(l->set_first_k(1, 7));
    EXPECT_TRUE(l->set_last_k(1, 6));
    EXPECT_EQ(all_of(*l), (ints{7, 2, 3, 0, 6}));
    EXPECT_TRUE(l->del_range(2, 9));
    EXPECT_EQ(all_of(*l), (ints{7}));
    expect_sound(*l);
}

// Calls that take a count of elements, and the whole-list calls, answer true on an empty list and
// do nothing, while calls aimed at one position or a range answer false; a count larger than the
// list takes all of it.
TEST(ListAdt, EmptyListAnswers) {
    auto l = make<ilist>();
    std::int32_t v = 0;
    orin::xvector<std::int32_t> out;
    EXPECT_TRUE(l->get_first_k(1, out));
    EXPECT_TRUE(l->get_last_k(1, out));
    EXPECT_EQ(out.size, 0u);
    EXPECT_FALSE(l->get_range(1, 1, out));
    EXPECT_FALSE(l->get_first(v));
    EXPECT_FALSE(l->get_last(v));
    EXPECT_FALSE(l->get_nth(1, v));
    EXPECT_FALSE(l->del_first());
    EXPECT_FALSE(l->del_last());
    EXPECT_FALSE(l->del_nth(1));
    EXPECT_FALSE(l->del_range(1, 1));
    EXPECT_TRUE(l->del_first_k(1));
    EXPECT_TRUE(l->del_last_k(1));
    EXPECT_FALSE(l->set_first(1));
    EXPECT_FALSE(l->set_range(1, 1, 1));
    EXPECT_TRUE(l->set_all(1));
    EXPECT_TRUE(l->set_first_k(2, 1));
    EXPECT_TRUE(l->get_all(out));
    EXPECT_EQ(out.size, 0u);
    auto other = list_of({1, 2, 3});
    EXPECT_TRUE(other->del_last_k(10));
    EXPECT_EQ(all_of(*other), ints{});
}

// get_idx answers a 0-based index of the first match, so the second 5 at index 3 is never
// reported. NaN equals nothing, not even a stored NaN, while 0.0 matches the stored -0.0.
TEST(ListAdt, SearchFindsTheNodeNearestTheHead) {
    auto l = list_of({4, 5, 6, 5});
    std::uint64_t idx = 9;
    EXPECT_TRUE(l->get_idx(4, idx));
    EXPECT_EQ(idx, 0u);
    EXPECT_TRUE(l->get_idx(5, idx));
    EXPECT_EQ(idx, 1u);
    EXPECT_FALSE(l->get_idx(7, idx));
    std::uint64_t h = handle_of(*l, 5);
    std::uint64_t next = 0;
    EXPECT_TRUE(l->get_ptr_n(h, next));
    std::int32_t v = 0;
    EXPECT_TRUE(l->get_val(next, v));
    EXPECT_EQ(v, 6);
    auto nan = make<nosql::list_adt<double, std::uint8_t>>();
    EXPECT_TRUE(nan->ins_last(std::nan("")));
    EXPECT_TRUE(nan->ins_last(-0.0));
    EXPECT_FALSE(nan->get_idx(std::nan(""), idx));
    EXPECT_TRUE(nan->get_idx(0.0, idx));
    EXPECT_EQ(idx, 1u);
}

// Walking off either end, or from handle 0, answers true with 0, while reading or writing through
// 0 answers false. del_ptr(0) succeeds without removing anything, ins_val(0, ...) appends, and
// ins_val with a live handle puts the value before that node.
TEST(ListAdt, HandlesWalkAndTheZeroHandle) {
    auto l = list_of({1, 2, 3});
    const std::uint64_t head = handle_of(*l, 1);
    const std::uint64_t tail = handle_of(*l, 3);
    std::uint64_t out = 99;
    EXPECT_TRUE(l->get_ptr_n(tail, out));
    EXPECT_EQ(out, 0u);
    EXPECT_TRUE(l->get_ptr_p(head, out));
    EXPECT_EQ(out, 0u);
    out = 99;
    EXPECT_TRUE(l->get_ptr_n(0, out));
    EXPECT_EQ(out, 0u);
    out = 99;
    EXPECT_TRUE(l->get_ptr_p(0, out));
    EXPECT_EQ(out, 0u);
    EXPECT_TRUE(l->get_ptr_p(tail, out));
    EXPECT_EQ(out, handle_of(*l, 2));
    std::int32_t v = 0;
    EXPECT_FALSE(l->get_val(0, v));
    EXPECT_FALSE(l->set_val(0, 5));
    EXPECT_TRUE(l->del_ptr(0));
    EXPECT_TRUE(l->ins_val(0, 4));  // appends
    EXPECT_TRUE(l->ins_val(head, 0));
    EXPECT_TRUE(l->set_val(tail, 33));
    EXPECT_EQ(all_of(*l), (ints{0, 1, 2, 33, 4}));
    EXPECT_TRUE(l->del_ptr(head));
    EXPECT_EQ(all_of(*l), (ints{0, 2, 33, 4}));
    expect_sound(*l);
}

TEST(ListAdt, HandlesThatNameNoLiveNodeAreRefused) {
    auto l = list_of({1, 2, 3});
    auto other = list_of({1, 2, 3});
    const std::uint64_t foreign = handle_of(*other, 2);
    const std::uint64_t stale = handle_of(*l, 2);
    ASSERT_TRUE(l->del_nth(2));
    const std::uint64_t cleared = handle_of(*l, 3);
    auto emptied = list_of({8});
    const std::uint64_t dropped = handle_of(*emptied, 8);
    ASSERT_TRUE(emptied->del_all());
    // Each candidate must be refused by every handle call without touching v, out or the list: a
    // handle from another list, one whose node was deleted, numbers past any issued handle, the
    // all-ones value, and the head node's address read as a number.
    for (std::uint64_t h : {foreign, stale, cleared + 1000000, std::uint64_t{1}, ~std::uint64_t{0},
                            static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(l->elements.head))}) {
        SCOPED_TRACE(h);
        std::int32_t v = -1;
        std::uint64_t out = 77;
        // Any candidate, 1 included, that equals the handle of either remaining node is passed
        // over.
        if (h == handle_of(*l, 1) || h == cleared) continue;  // names a live node after all
        EXPECT_FALSE(l->get_val(h, v));
        EXPECT_FALSE(l->set_val(h, 9));
        EXPECT_FALSE(l->get_ptr_n(h, out));
        EXPECT_FALSE(l->get_ptr_p(h, out));
        EXPECT_FALSE(l->del_ptr(h));
        EXPECT_FALSE(l->ins_val(h, 9));
        EXPECT_EQ(v, -1);
        EXPECT_EQ(out, 77u);
        EXPECT_EQ(all_of(*l), (ints{1, 3}));
    }
    // After del_all, and again after a node with the same value is appended, the dropped handle
    // still names nothing.
    std::int32_t v = 0;
    EXPECT_FALSE(emptied->get_val(dropped, v));
    EXPECT_TRUE(emptied->ins_last(8));  // a new node gets a new handle
    EXPECT_FALSE(emptied->get_val(dropped, v));
}

// A string of exactly max_stored_string_bytes is stored and one byte more is refused by every
// insert and write, leaving the stored element unchanged until a valid set_all.
TEST(ListAdt, OverLongStringsAreRefused) {
    auto l = make<slist>();
    const orin::xstr longest = xs(std::string(nosql::max_stored_string_bytes, 'a'));
    const orin::xstr too_long = xs(std::string(nosql::max_stored_string_bytes + 1, 'a'));
    EXPECT_TRUE(l->ins_last(longest));
    EXPECT_FALSE(l->ins_last(too_long));
    EXPECT_FALSE(l->ins_first(too_long));
    EXPECT_FALSE(l->ins_nth(1, too_long));
    EXPECT_FALSE(l->ins_val(0, too_long));
    EXPECT_FALSE(l->set_all(too_long));
    EXPECT_FALSE(l->set_first(too_long));
    EXPECT_EQ(l->size(), 1u);
    EXPECT_TRUE(l->set_all(xs("b")));
    EXPECT_EQ(vyr_test::strs([&] {
                  orin::xvector<orin::xstr> out;
                  l->get_all(out);
                  return out;
              }()),
              (std::vector<std::string>{"b"}));
}

// An empty list saves as the header followed by eight zero bytes; the body after the header begins
// with the element count, whose byte 7 is altered below.
TEST(ListAdt, RecordRoundTripsAndAppends) {
    auto l = make<slist>();
    std::string record;
    ASSERT_TRUE(l->save(record));
    std::string header;
    l->write_header(header);
    EXPECT_EQ(record, header + std::string(8, '\0'));
    for (const char* s : {"a z", "", "b"}) ASSERT_TRUE(l->ins_last(xs(s)));
    record.clear();
    ASSERT_TRUE(l->save(record));
    const std::string body = record.substr(header.size());
    // load appends to what the list holds, so the element already in copy stays ahead of the
    // loaded three, and the empty string survives the round trip.
    auto copy = make<slist>();
    ASSERT_TRUE(copy->ins_last(xs("first")));
    orin::byte_reader in(body.data(), body.size());
    ASSERT_TRUE(copy->load(in));
    orin::xvector<orin::xstr> out;
    ASSERT_TRUE(copy->get_all(out));
    EXPECT_EQ(vyr_test::strs(out), (std::vector<std::string>{"first", "a z", "", "b"}));
    // Every proper prefix of the body, the empty one included, must fail to load.
    for (std::size_t cut = 0; cut < body.size(); ++cut) {
        auto partial = make<slist>();
        orin::byte_reader short_in(body.data(), cut);
        EXPECT_FALSE(partial->load(short_in)) << cut;
    }
    // With a count far larger than the elements that follow, load must answer false.
    std::string hostile = body;
    hostile[7] = '\x7f';  // top byte of the count
    auto refused = make<slist>();
    orin::byte_reader hostile_in(hostile.data(), hostile.size());
    EXPECT_FALSE(refused->load(hostile_in));
}

// Seven operations run against a std::list. Positions are drawn from 0 to size + 1, so both
// refused ends get tried; values lie in 0..49, so duplicates arise and the handle case relies on
// get_ptr and std::find both taking the first match. After every step the contents and links are
// checked, with the step printed on failure.
TEST(ListAdt, AgreesWithAStdListModel) {
    const unsigned seed = 1612;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    auto l = make<ilist>();
    std::list<std::int32_t> model;
    for (int step = 0; step < 2000; ++step) {
        const std::int32_t v = static_cast<std::int32_t>(rng() % 50);
        const std::uint64_t pos = rng() % (model.size() + 2);
        switch (rng() % 7) {
            case 0: {
                const bool ok = pos >= 1 && pos <= model.size() + 1;
                ASSERT_EQ(l->ins_nth(pos, v), ok);
                // pos is 1-based, so the model's iterator is advanced pos - 1 places; inserting
                // before it matches ins_nth.
                if (ok) model.insert(std::next(model.begin(), static_cast<long>(pos - 1)), v);
                break;
            }
            case 1: {
                const bool ok = pos >= 1 && pos <= model.size();
                ASSERT_EQ(l->del_nth(pos), ok);
                if (ok) model.erase(std::next(model.begin(), static_cast<long>(pos - 1)));
                break;
            }
            case 2: {
                std::uint64_t h = 0;
                const auto found = std::find(model.begin(), model.end(), v);
                ASSERT_EQ(l->get_ptr(v, h), found != model.end());
                if (found == model.end()) break;
                if (rng() % 2 == 0) {
                    ASSERT_TRUE(l->del_ptr(h));
                    model.erase(found);
                } else {
                    // ins_val puts the new value before the node, matching std::list::insert
                    // before the found iterator.
                    ASSERT_TRUE(l->ins_val(h, v + 100));
                    model.insert(found, v + 100);
                }
                break;
            }
            case 3: ASSERT_TRUE(l->ins_first(v)); model.push_front(v); break;
            case 4: ASSERT_TRUE(l->ins_last(v)); model.push_back(v); break;
            case 5: {
                const std::uint64_t k = 1 + rng() % 3;
                ASSERT_TRUE(l->del_last_k(k));
                for (std::uint64_t i = 0; i < k && !model.empty(); ++i) model.pop_back();
                break;
            }
            default: {
                ASSERT_EQ(l->del_first(), !model.empty());
                if (!model.empty()) model.pop_front();
                break;
            }
        }
        ASSERT_EQ(all_of(*l), ints(model.begin(), model.end())) << step;
        expect_sound(*l);
    }
}

}  // namespace
