// The vector and stack kinds: positions, ranges, counts from an end and
// their answers on empty containers, string, NaN and length rules, and a
// random run against std::vector.
#include "containers/vec_adt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "containers/stack_adt.h"
#include "sequence_test_util.h"

namespace {

namespace nosql = orin::db::nosql::nosql_db;
using vyr_test::all_of;
using vyr_test::make;
using vyr_test::xs;
using ivec = nosql::vec_adt<std::int32_t, std::uint8_t>;
using ints = std::vector<std::int32_t>;

// Builds the vector by appending each value in order, expecting every append to succeed.
vyr_test::adt_ptr<ivec> vector_of(const ints& values) {
    auto v = make<ivec>();
    for (std::int32_t x : values) EXPECT_TRUE(v->ins_last(x));
    return v;
}

TEST(VectorAdt, InsertNthAtEveryAllowedPosition) {
    auto v = vector_of({1, 2, 3});
    // Positions start at 1, and the valid insert positions run from 1 to size + 1: {1,2,3} becomes
    // {1,2,3,9}, then inserting 8 at position 4 gives {1,2,3,8,9}.
    EXPECT_TRUE(v->ins_nth(4, 9));  // size + 1 appends
    EXPECT_TRUE(v->ins_nth(4, 8));  // at size: before the former last
    EXPECT_FALSE(v->ins_nth(0, 7));
    // The vector now holds five values, so position 0 and position 7, past size + 1 = 6, are both
    // refused.
    EXPECT_FALSE(v->ins_nth(7, 7));
    EXPECT_TRUE(v->ins_first(0));
    EXPECT_EQ(all_of(*v), (ints{0, 1, 2, 3, 8, 9}));
    auto e = make<ivec>();
    // On an empty vector, position 1 is size + 1 and is accepted.
    EXPECT_TRUE(e->ins_nth(1, 5));
    EXPECT_EQ(all_of(*e), (ints{5}));
}

TEST(VectorAdt, ReadsByPositionEndAndValue) {
    auto v = vector_of({4, 5, 6, 5, 7});
    std::int32_t out = -1;
    std::uint64_t idx = 99;
    EXPECT_TRUE(v->get_nth(2, out));
    EXPECT_EQ(out, 5);
    EXPECT_FALSE(v->get_nth(0, out));
    EXPECT_FALSE(v->get_nth(6, out));
    EXPECT_TRUE(v->get_first(out));
    EXPECT_EQ(out, 4);
    EXPECT_TRUE(v->get_last(out));
    EXPECT_EQ(out, 7);
    EXPECT_TRUE(v->get_idx(4, idx));
    EXPECT_EQ(idx, 0u);
    // get_idx answers the zero-based index of the first match, so the 5 at positions 2 and 4 gives
    // index 1.
    EXPECT_TRUE(v->get_idx(5, idx));
    EXPECT_EQ(idx, 1u);
    idx = 99;
    EXPECT_FALSE(v->get_idx(42, idx));
    // A missed lookup leaves the output untouched.
    EXPECT_EQ(idx, 99u);
    std::uint64_t count = 0;
    EXPECT_TRUE(v->get_count(count));
    EXPECT_EQ(count, 5u);
}

TEST(VectorAdt, RangeAndCountRules) {
    struct Case {
        const char* what;
        std::uint64_t a, b;
        bool ok;
        ints want;
    } ranges[] = {{"clamped end", 3, 100, true, {3, 4, 5}}, {"past the end", 6, 7, false, {}},
                  {"reversed", 2, 1, false, {}},            {"zero start", 0, 2, false, {}},
                  {"zero end", 1, 0, false, {}},            {"one", 5, 5, true, {5}}};
    auto v = vector_of({1, 2, 3, 4, 5});
    for (const Case& c : ranges) {
        SCOPED_TRACE(c.what);
        orin::xvector<std::int32_t> out;
        EXPECT_EQ(v->get_range(c.a, c.b, out), c.ok);
        EXPECT_EQ(vyr_test::to_vector(out), c.want);
    }
    orin::xvector<std::int32_t> out;
    // A count of zero is refused, while a count beyond the size is clamped to the whole vector.
    EXPECT_FALSE(v->get_first_k(0, out));
    EXPECT_TRUE(v->get_first_k(2, out));
    EXPECT_TRUE(v->get_last_k(10, out));  // appended after the first two
    EXPECT_EQ(vyr_test::to_vector(out), (ints{1, 2, 1, 2, 3, 4, 5}));
    out.resize(0);
    EXPECT_TRUE(v->get_last_k(2, out));
    EXPECT_EQ(vyr_test::to_vector(out), (ints{4, 5}));
}

TEST(VectorAdt, EmptyVectorAnswers) {
    auto v = make<ivec>();
    orin::xvector<std::int32_t> out;
    std::int32_t one = 0;
    // On an empty vector, the operations that take a count or work on all values succeed and do
    // nothing. The single-value and range operations are refused, as is a count of zero.
    EXPECT_TRUE(v->get_first_k(1, out));
    EXPECT_TRUE(v->get_last_k(1, out));
    EXPECT_EQ(out.size, 0u);
    EXPECT_FALSE(v->get_range(1, 1, out));
    EXPECT_FALSE(v->get_first(one));
    EXPECT_FALSE(v->get_last(one));
    EXPECT_FALSE(v->del_first());
    EXPECT_FALSE(v->del_last());
    EXPECT_FALSE(v->del_range(1, 1));
    EXPECT_TRUE(v->del_first_k(3));
    EXPECT_TRUE(v->del_last_k(3));
    EXPECT_FALSE(v->del_last_k(0));
    EXPECT_TRUE(v->set_all(3));
    EXPECT_TRUE(v->set_first_k(2, 3));
    EXPECT_FALSE(v->set_first(3));
    EXPECT_FALSE(v->set_range(1, 2, 3));
    EXPECT_TRUE(v->get_all(out));
    EXPECT_EQ(out.size, 0u);
}

TEST(VectorAdt, RemovalsAndOverwrites) {
    struct Case {
        const char* what;
        bool (*op)(ivec&);
        bool ok;
        ints want;
    } cases[] = {
        {"del nth last", [](ivec& v) { return v.del_nth(5); }, true, {1, 2, 3, 4}},
        {"del nth past", [](ivec& v) { return v.del_nth(6); }, false, {1, 2, 3, 4, 5}},
        {"del range clamps", [](ivec& v) { return v.del_range(2, 9); }, true, {1}},
        {"del first", [](ivec& v) { return v.del_first(); }, true, {2, 3, 4, 5}},
        {"del last", [](ivec& v) { return v.del_last(); }, true, {1, 2, 3, 4}},
        {"del first_k", [](ivec& v) { return v.del_first_k(2); }, true, {3, 4, 5}},
        {"del last_k all", [](ivec& v) { return v.del_last_k(10); }, true, {}},
        {"del all", [](ivec& v) { return v.del_all(); }, true, {}},
        {"set nth", [](ivec& v) { return v.set_nth(3, 0); }, true, {1, 2, 0, 4, 5}},
        {"set nth 0", [](ivec& v) { return v.set_nth(0, 0); }, false, {1, 2, 3, 4, 5}},
        {"set range", [](ivec& v) { return v.set_range(4, 8, 0); }, true, {1, 2, 3, 0, 0}},
        {"set first_k", [](ivec& v) { return v.set_first_k(2, 0); }, true, {0, 0, 3, 4, 5}},
        {"set last_k", [](ivec& v) { return v.set_last_k(9, 0); }, true, {0, 0, 0, 0, 0}},
        {"set last_k 0", [](ivec& v) { return v.set_last_k(0, 0); }, false, {1, 2, 3, 4, 5}},
        {"set first", [](ivec& v) { return v.set_first(0); }, true, {0, 2, 3, 4, 5}},
        {"set last", [](ivec& v) { return v.set_last(0); }, true, {1, 2, 3, 4, 0}},
        {"set all", [](ivec& v) { return v.set_all(7); }, true, {7, 7, 7, 7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto v = vector_of({1, 2, 3, 4, 5});
        EXPECT_EQ(c.op(*v), c.ok);
        EXPECT_EQ(all_of(*v), c.want);
    }
    // A vector emptied by del_all takes values again, and its count starts over.
    auto v = vector_of({1, 2});
    EXPECT_TRUE(v->del_all());
    EXPECT_TRUE(v->ins_last(9));
    std::uint64_t count = 0;
    EXPECT_TRUE(v->get_count(count));
    EXPECT_EQ(count, 1u);
}

TEST(VectorAdt, FloatsStringsAndTheLengthLimit) {
    auto f = make<nosql::vec_adt<double, std::uint8_t>>();
    EXPECT_TRUE(f->ins_last(std::nan("")));
    EXPECT_TRUE(f->ins_last(0.0));
    std::uint64_t idx = 0;
    // NaN never equals itself, so looking it up finds nothing even though one is stored.
    EXPECT_FALSE(f->get_idx(std::nan(""), idx));
    // -0.0 compares equal to 0.0 and finds it at zero-based index 1, after the NaN.
    EXPECT_TRUE(f->get_idx(-0.0, idx));
    EXPECT_EQ(idx, 1u);

    auto s = make<nosql::vec_adt<orin::xstr, std::uint8_t>>();
    EXPECT_TRUE(s->ins_last(xs("long string")));
    EXPECT_TRUE(s->del_last());
    // A shorter string appended after a pop reads back exactly, with no leftover bytes.
    EXPECT_TRUE(s->ins_last(xs("ab")));
    orin::xstr out;
    EXPECT_TRUE(s->get_last(out));
    EXPECT_EQ(vyr_test::str(out), "ab");
    // Strings are limited to 65535 bytes. One byte more is refused by inserts and overwrites
    // alike.
    const orin::xstr too_long = xs(std::string(65536, 'x'));
    const orin::xstr longest = xs(std::string(65535, 'x'));
    EXPECT_FALSE(s->ins_last(too_long));
    EXPECT_FALSE(s->ins_nth(1, too_long));
    EXPECT_FALSE(s->set_all(too_long));
    EXPECT_FALSE(s->set_nth(1, too_long));
    EXPECT_TRUE(s->ins_first(longest));
    // Positions 1 and 2 hold the longest string and "ab"; both are overwritten with "z".
    EXPECT_TRUE(s->set_range(1, 2, xs("z")));
    EXPECT_EQ(vyr_test::strs([&] {
                  orin::xvector<orin::xstr> all;
                  s->get_all(all);
                  return all;
              }()),
              (std::vector<std::string>{"z", "z"}));
}

TEST(VectorAdt, RandomOperationsMatchStdVector) {
    const unsigned seed = 1216;
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    auto v = make<nosql::vec_adt<orin::xstr, std::uint8_t>>();
    std::vector<std::string> model;
    for (int step = 0; step < 4000; ++step) {
        const std::string x = std::to_string(rng() % 50);
        const std::uint64_t n = model.size();
        // p runs from 1 to n + 2, so each operation meets valid positions, the append position n +
        // 1 and one beyond.
        const std::uint64_t p = 1 + rng() % (n + 2);
        switch (rng() % 6) {
            case 0:
                ASSERT_EQ(v->ins_nth(p, xs(x)), p <= n + 1);
                if (p <= n + 1) model.insert(model.begin() + static_cast<std::ptrdiff_t>(p - 1), x);
                break;
            case 1:
                ASSERT_EQ(v->del_nth(p), p <= n);
                if (p <= n) model.erase(model.begin() + static_cast<std::ptrdiff_t>(p - 1));
                break;
            case 2: {
                const std::uint64_t b = p + rng() % 4;
                // A range starting at a position up to the size is accepted. The model erases from
                // p - 1 up to the clamped end: with n = 3, p = 2 and b = 5, positions 2 and 3 go.
                ASSERT_EQ(v->del_range(p, b), p <= n && n > 0);
                if (p <= n) model.erase(model.begin() + static_cast<std::ptrdiff_t>(p - 1),
                                        model.begin() + static_cast<std::ptrdiff_t>(std::min(b, n)));
                break;
            }
            case 3:
                ASSERT_EQ(v->set_nth(p, xs(x)), p <= n);
                if (p <= n) model[p - 1] = x;
                break;
            default:
                ASSERT_TRUE(v->ins_last(xs(x)));
                model.push_back(x);
        }
        orin::xvector<orin::xstr> all;
        ASSERT_TRUE(v->get_all(all));
        ASSERT_EQ(vyr_test::strs(all), model);
    }
}

using istack = nosql::stack_adt<std::int32_t, std::uint8_t>;

TEST(StackAdt, PushPopTopAndEmptyAnswers) {
    auto s = make<istack>();
    std::int32_t top = 0;
    // An empty stack refuses reading, popping and overwriting its top, yet set_all and del_all
    // succeed.
    EXPECT_FALSE(s->get_last(top));
    EXPECT_FALSE(s->del_last());
    EXPECT_FALSE(s->set_last(1));
    EXPECT_TRUE(s->set_all(1));
    EXPECT_TRUE(s->del_all());
    for (std::int32_t x : {1, 2, 3}) EXPECT_TRUE(s->ins_last(x));
    EXPECT_TRUE(s->get_last(top));
    EXPECT_EQ(top, 3);
    EXPECT_EQ(all_of(*s), (ints{1, 2, 3}));
    EXPECT_TRUE(s->del_last());
    EXPECT_TRUE(s->get_last(top));
    EXPECT_EQ(top, 2);
    std::uint64_t count = 0;
    EXPECT_TRUE(s->get_count(count));
    EXPECT_EQ(count, 2u);
    EXPECT_TRUE(s->set_last(8));
    EXPECT_TRUE(s->set_all(5));
    orin::xvector<std::int32_t> out;
    out.push_back(-1);
    EXPECT_TRUE(s->get_all(out));  // appends after what the list held
    EXPECT_EQ(vyr_test::to_vector(out), (ints{-1, 5, 5}));
    std::int32_t unused = 0;
    orin::xvector<std::int32_t> none;
    EXPECT_FALSE(s->get_first(unused));  // a stack has no positional slots
    EXPECT_FALSE(s->get_nth(1, unused));
    EXPECT_FALSE(s->get_range(1, 2, none));
    // The positional operations of the vector are refused, whatever the stack holds.
    EXPECT_FALSE(s->ins_first(1));
}

TEST(StackAdt, AShorterStringReusesThePoppedPlace) {
    auto s = make<nosql::stack_adt<orin::xstr, std::uint8_t>>();
    // A shorter string pushed after a pop reads back exactly, and the 65535-byte string limit also
    // holds for stacks.
    EXPECT_TRUE(s->ins_last(xs("longer")));
    EXPECT_TRUE(s->del_last());
    EXPECT_TRUE(s->ins_last(xs("ab")));
    orin::xstr top;
    EXPECT_TRUE(s->get_last(top));
    EXPECT_EQ(vyr_test::str(top), "ab");
    EXPECT_FALSE(s->ins_last(xs(std::string(65536, 'y'))));
}

}  // namespace
