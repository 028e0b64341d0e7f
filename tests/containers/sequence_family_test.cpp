// The six sequence kinds against standard-library models over one seeded
// random run each: every sequence word is called on every kind (a word the
// kind does not serve must answer false and change nothing), its answer and
// outputs are compared with the model's, and after every step the
// container's invariants hold and its content equals the model's.
// (kind, model): vector -> std::vector, stack -> std::vector used at its
// back, deque -> std::deque, queue -> std::list, list -> std::list,
// heap -> std::priority_queue (smallest first).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <iterator>
#include <list>
#include <queue>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "containers/deque_adt.h"
#include "containers/heap_adt.h"
#include "containers/list_adt.h"
#include "containers/queue_adt.h"
#include "containers/stack_adt.h"
#include "containers/vec_adt.h"
#include "sequence_test_util.h"

namespace {

namespace nosql = orin::db::nosql::nosql_db;
using element = std::int32_t;
using sequence_if = nosql::adt<element, std::uint8_t>;

// The enumerators run from zero with set_min last; word_count, the names table and the random draw
// in the test all rely on that order, so adding a word means updating all three together.
enum class word {
    get_first, get_last, get_nth, get_idx, get_range, get_first_k, get_last_k, get_min, get_count,
    ins_first, ins_last, ins_nth, ins_plain,
    del_first, del_last, del_nth, del_range, del_first_k, del_last_k, del_min, del_all,
    set_all, set_first, set_last, set_nth, set_range, set_first_k, set_last_k, set_min,
};
// 29 words in all: 9 get, 4 ins, 8 del and 8 set. The test draws from all of them with rng() %
// word_count.
constexpr int word_count = static_cast<int>(word::set_min) + 1;

const char* word_name(word w) {
    static const char* const names[] = {
        "get_first", "get_last", "get_nth", "get_idx", "get_range", "get_first_k", "get_last_k", "get_min",
        "get_count", "ins_first", "ins_last", "ins_nth", "ins_plain", "del_first", "del_last", "del_nth",
        "del_range", "del_first_k", "del_last_k", "del_min", "del_all", "set_all", "set_first", "set_last",
        "set_nth", "set_range", "set_first_k", "set_last_k", "set_min"};
    // Indexes by the underlying value, so the strings must stay in enumerator order and w must be
    // one of the declared enumerators.
    return names[static_cast<int>(w)];
}

// The arguments of one step: positions or counts a and b, an element v.
struct step_args {
    // a and b are drawn from 0 to size + 2, so they cover zero, every valid position and up to two
    // past the end.
    std::uint64_t a;
    std::uint64_t b;
    element v;
};

// What a word answered: the answer and its outputs (single outputs start
// from sentinels, so an untouched output is seen).
struct outcome {
    // A kind answers false for a word it does not serve, so the default outcome is also the
    // model's answer for those words.
    bool answer = false;
    // -777 lies outside the element values 0..29 the test draws, so a written one is never taken
    // for the sentinel.
    element one = -777;
    std::uint64_t u = 777;
    std::vector<element> list;

    // Defaulted equality compares all four fields. An output the container writes but the model
    // leaves alone, or the reverse, fails the step.
    bool operator==(const outcome&) const = default;
};

// Runs word w on the container with the step's arguments and gathers the answer and outputs into
// an outcome shaped like the model's. Single outputs go straight into o.one or o.u.
outcome call(sequence_if& c, word w, const step_args& x) {
    outcome o;
    orin::xvector<element> list;
    switch (w) {
        case word::get_first: o.answer = c.get_first(o.one); break;
        case word::get_last: o.answer = c.get_last(o.one); break;
        case word::get_nth: o.answer = c.get_nth(x.a, o.one); break;
        case word::get_idx: o.answer = c.get_idx(x.v, o.u); break;
        case word::get_range: o.answer = c.get_range(x.a, x.b, list); break;
        case word::get_first_k: o.answer = c.get_first_k(x.a, list); break;
        case word::get_last_k: o.answer = c.get_last_k(x.a, list); break;
        case word::get_min: o.answer = c.get_min(o.one); break;
        case word::get_count: o.answer = c.get_count(o.u); break;
        case word::ins_first: o.answer = c.ins_first(x.v); break;
        case word::ins_last: o.answer = c.ins_last(x.v); break;
        case word::ins_nth: o.answer = c.ins_nth(x.a, x.v); break;
        // ins_plain takes a second argument, passed here as 0. The heap model pushes only the
        // element, and only elements are compared.
        case word::ins_plain: o.answer = c.ins_plain(x.v, 0); break;
        case word::del_first: o.answer = c.del_first(); break;
        case word::del_last: o.answer = c.del_last(); break;
        case word::del_nth: o.answer = c.del_nth(x.a); break;
        case word::del_range: o.answer = c.del_range(x.a, x.b); break;
        case word::del_first_k: o.answer = c.del_first_k(x.a); break;
        case word::del_last_k: o.answer = c.del_last_k(x.a); break;
        case word::del_min: o.answer = c.del_min(); break;
        case word::del_all: o.answer = c.del_all(); break;
        case word::set_all: o.answer = c.set_all(x.v); break;
        case word::set_first: o.answer = c.set_first(x.v); break;
        case word::set_last: o.answer = c.set_last(x.v); break;
        case word::set_nth: o.answer = c.set_nth(x.a, x.v); break;
        case word::set_range: o.answer = c.set_range(x.a, x.b, x.v); break;
        case word::set_first_k: o.answer = c.set_first_k(x.a, x.v); break;
        case word::set_last_k: o.answer = c.set_last_k(x.a, x.v); break;
        case word::set_min: o.answer = c.set_min(x.v); break;
    }
    // List outputs land in an xvector and are converted after the switch, so every word yields a
    // std::vector to compare. Words that write no list leave it empty.
    o.list = vyr_test::to_vector(list);
    return o;
}

// The heap has no entry here: it uses heap_model, which never consults served_words.
enum class rules { vector, stack, deque, queue, list };

// The words each kind serves beside get_count and del_all.
std::set<word> served_words(rules r) {
    using w = word;
    // Reads, end inserts and replacements. Neither this set nor any set built from it holds
    // get_min, ins_plain, del_min or set_min, so on the sequence kinds those words answer false.
    const std::set<word> positional = {w::get_first, w::get_last,  w::get_nth,   w::get_idx,     w::get_range,
                                       w::get_first_k, w::get_last_k, w::ins_first, w::ins_last,  w::set_all,
                                       w::set_first, w::set_last,   w::set_nth,   w::set_range,   w::set_first_k,
                                       w::set_last_k};
    std::set<word> editable = positional;
    // Editable kinds also insert at a position and delete from either end, at a position, over a
    // range, or k at either end.
    editable.insert({w::ins_nth, w::del_first, w::del_last, w::del_nth, w::del_range, w::del_first_k, w::del_last_k});
    switch (r) {
        case rules::vector:
        case rules::list: return editable;
        case rules::deque: {
            std::set<word> deque = editable;
            // The deque keeps the end and k deletions but serves neither deletion at a position
            // nor of a range.
            deque.erase(w::del_nth);
            deque.erase(w::del_range);
            return deque;
        }
        // The stack serves only its back, plus set_all.
        case rules::stack: return {w::get_last, w::ins_last, w::set_all, w::set_last, w::del_last};
        // The queue reads and replaces both ends and finds an element, but inserts only at the
        // back and deletes only at the front.
        case rules::queue:
            return {w::get_idx, w::get_first, w::get_last, w::ins_last, w::set_all, w::set_first, w::set_last,
                    w::del_first};
    }
    // Reached only for a value outside the enumerators. The empty set makes every word but
    // get_count and del_all answer false.
    return {};
}

// The rules of the positional kinds written over a standard sequence.
template <class Seq>
struct sequence_model {
    // Contents and the container's get_all must agree in order, without sorting.
    static constexpr bool sorted = false;  // content() is in the kind's order
    rules kind;
    Seq s;

    // Iterator to zero-based position i; on std::list, std::next walks i nodes.
    auto at(std::uint64_t i) { return std::next(s.begin(), static_cast<std::ptrdiff_t>(i)); }
    std::uint64_t n() const { return s.size(); }
    // Range rule of a..b: [first, end) or false.
    bool range(std::uint64_t a, std::uint64_t b, std::uint64_t& first, std::uint64_t& end) const {
        // One-based inclusive a..b, with b clipped to the size. With n = 5, a = 2 and b = 9 it
        // gives first = 1 and end = 5, the last four elements; a = 6 or b < a answers false.
        if (n() == 0 || a == 0 || b == 0 || b < a || a > n()) return false;
        first = a - 1;
        end = std::min(b, n());
        return true;
    }
    void list_of(std::uint64_t first, std::uint64_t end, outcome& o) {
        o.list.assign(at(first), at(end));
    }
    void fill(std::uint64_t first, std::uint64_t end, element v) { std::fill(at(first), at(end), v); }

    outcome apply(word w, const step_args& x) {
        outcome o;
        // get_count and del_all are served by every kind and answer true even on an empty
        // container, so they are settled before the served check.
        if (w == word::get_count) {
            o.answer = true;
            o.u = n();
            return o;
        }
        if (w == word::del_all) {
            o.answer = true;
            s.clear();
            return o;
        }
        // An unserved word returns the untouched default (false, sentinels, empty list) and leaves
        // s unchanged.
        if (served_words(kind).count(w) == 0) return o;
        // The deque departs from the other positional kinds below: ins_nth counts from zero,
        // del_first and del_last answer true on empty, del_first_k and del_last_k answer true for
        // k = 0, and set_all answers false on empty.
        const bool deque = kind == rules::deque;
        std::uint64_t first = 0;
        std::uint64_t end = 0;
        // k is clipped to the size: a = 7 on three elements takes all three, and a = 0 takes none.
        const std::uint64_t taken = std::min(x.a, n());
        switch (w) {
            case word::get_first:
            case word::get_last:
                if ((o.answer = n() > 0)) o.one = w == word::get_first ? s.front() : s.back();
                break;
            case word::get_nth:
                // get_nth counts from one, while get_idx below reports a zero-based index.
                if ((o.answer = x.a >= 1 && x.a <= n())) o.one = *at(x.a - 1);
                break;
            case word::get_idx: {
                const auto found = std::find(s.begin(), s.end(), x.v);
                // Only the first equal element counts. Duplicates are common because v is drawn
                // from 0..29.
                if ((o.answer = found != s.end())) o.u = static_cast<std::uint64_t>(std::distance(s.begin(), found));
                break;
            }
            case word::get_range:
                if ((o.answer = range(x.a, x.b, first, end))) list_of(first, end, o);
                break;
            case word::get_first_k:
                // k = 0 answers false with an empty list; k beyond the size answers true with
                // every element.
                if ((o.answer = x.a > 0)) list_of(0, taken, o);
                break;
            case word::get_last_k:
                // taken <= n, so n - taken cannot underflow. With n = 5 and a = 2 it copies
                // zero-based positions 3 and 4.
                if ((o.answer = x.a > 0)) list_of(n() - taken, n(), o);
                break;
            case word::ins_first: s.insert(s.begin(), x.v); o.answer = true; break;
            case word::ins_last: s.insert(s.end(), x.v); o.answer = true; break;
            case word::ins_nth:
                if (deque) {
                    // Deque: zero-based a from 0 to n, where a = n appends. Others: one-based a
                    // from 1 to n + 1, so a = n + 1 appends and a = 0 is refused.
                    if ((o.answer = x.a <= n())) s.insert(at(x.a), x.v);
                } else if ((o.answer = x.a >= 1 && x.a <= n() + 1)) {
                    s.insert(at(x.a - 1), x.v);
                }
                break;
            case word::del_first:
            case word::del_last:
                // Only the deque answers true on an empty container; the erase itself is guarded
                // for every kind.
                o.answer = deque || n() > 0;
                if (n() > 0) s.erase(w == word::del_first ? s.begin() : at(n() - 1));
                break;
            case word::del_nth:
                if ((o.answer = x.a >= 1 && x.a <= n())) s.erase(at(x.a - 1));
                break;
            case word::del_range:
                if ((o.answer = range(x.a, x.b, first, end))) s.erase(at(first), at(end));
                break;
            case word::del_first_k:
                // k = 0 erases nothing and answers false, except on the deque. A k beyond the size
                // empties s.
                o.answer = deque || x.a > 0;
                s.erase(s.begin(), at(taken));
                break;
            case word::del_last_k:
                o.answer = deque || x.a > 0;
                s.erase(at(n() - taken), s.end());
                break;
            case word::set_all:
                // Here the rule runs the other way: other kinds answer true for set_all on an
                // empty container, the deque false.
                o.answer = !deque || n() > 0;
                fill(0, n(), x.v);
                break;
            case word::set_first:
            case word::set_last:
                if ((o.answer = n() > 0)) (w == word::set_first ? s.front() : s.back()) = x.v;
                break;
            case word::set_nth:
                if ((o.answer = x.a >= 1 && x.a <= n())) *at(x.a - 1) = x.v;
                break;
            case word::set_range:
                if ((o.answer = range(x.a, x.b, first, end))) fill(first, end, x.v);
                break;
            case word::set_first_k:
                if ((o.answer = x.a > 0)) fill(0, taken, x.v);
                break;
            case word::set_last_k:
                if ((o.answer = x.a > 0)) fill(n() - taken, n(), x.v);
                break;
            // get_min, ins_plain, del_min and set_min land here; the served check has already
            // turned them away.
            default: break;
        }
        return o;
    }

    std::vector<element> content() const { return std::vector<element>(s.begin(), s.end()); }
};

// The heap: ins_plain pushes, del_min pops, set_min pops then pushes; its
// array order is the container's own, so contents compare sorted.
struct heap_model {
    static constexpr bool sorted = true;  // content() is ascending
    // std::greater makes top() the smallest element.
    std::priority_queue<element, std::vector<element>, std::greater<element>> q;

    outcome apply(word w, const step_args& x) {
        outcome o;
        switch (w) {
            case word::get_count: o.answer = true; o.u = q.size(); break;
            // Assigning an empty queue clears it. Like get_count, this answers true even when
            // empty.
            case word::del_all: o.answer = true; q = {}; break;
            case word::get_min:
                if ((o.answer = !q.empty())) o.one = q.top();
                break;
            case word::ins_plain: q.push(x.v); o.answer = true; break;
            case word::del_min:
                if ((o.answer = !q.empty())) q.pop();
                break;
            // Replaces the smallest by pop then push, so on {2, 5} with v = 9 the new minimum is
            // 5.
            case word::set_min:
                if ((o.answer = !q.empty())) {
                    q.pop();
                    q.push(x.v);
                }
                break;
            // Every positional word answers false on the heap with the default outcome.
            default: break;
        }
        return o;
    }

    // Pops a copy, so q is unchanged and the result comes out ascending.
    std::vector<element> content() const {
        auto copy = q;
        std::vector<element> out;
        for (; !copy.empty(); copy.pop()) out.push_back(copy.top());
        return out;
    }
};

// One row of the table: the kind's class and its model.
template <class C, class Seq, rules R>
struct sequence_case {
    using container = C;
    // Aggregate initialisation sets kind to R and starts s empty.
    static sequence_model<Seq> new_model() { return {R, {}}; }
};

// The heap row has no rules value and no standard sequence; its model is built without a kind.
struct heap_case {
    using container = nosql::heap_adt<element, std::uint8_t>;
    static heap_model new_model() { return {}; }
};

// Empty fixture; the typed suite runs the test once per row of cases.
template <class Case>
class sequence_family : public ::testing::Test {};

using cases = ::testing::Types<
    sequence_case<nosql::vec_adt<element, std::uint8_t>, std::vector<element>, rules::vector>,
    sequence_case<nosql::stack_adt<element, std::uint8_t>, std::vector<element>, rules::stack>,
    sequence_case<nosql::deque_adt<element, std::uint8_t>, std::deque<element>, rules::deque>,
    sequence_case<nosql::queue_adt<element, std::uint8_t>, std::list<element>, rules::queue>,
    sequence_case<nosql::list_adt<element, std::uint8_t>, std::list<element>, rules::list>, heap_case>;
TYPED_TEST_SUITE(sequence_family, cases);

TYPED_TEST(sequence_family, every_word_matches_the_model_over_a_seeded_run) {
    // A fixed seed keeps the run reproducible, and the trace prints it with any failure.
    const std::uint64_t seed = vyr_test::default_seed;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 rng(seed);
    auto c = vyr_test::make<typename TypeParam::container>();
    auto model = TypeParam::new_model();
    // ASSERT stops the run at the first mismatch, so no later step runs on a container that has
    // drifted from its model.
    for (int step = 0; step < 4000; ++step) {
        // Inserts are drawn more often, so the sequences grow beyond a few
        // elements between the removals.
        const bool grow = rng() % 3 == 0;
        // A third of the steps insert: half by ins_last, served by every sequence kind, and half
        // by ins_plain, served only by the heap. The other steps draw from all words, inserts
        // included.
        const word w = grow ? (rng() % 2 ? word::ins_last : word::ins_plain)
                            : static_cast<word>(rng() % word_count);
        // The size is read before the step, so the argument ranges follow the current length.
        const std::uint64_t n = c->size();
        // A braced initialiser evaluates the three rng() calls left to right, so a, b and v repeat
        // on every run of the seed.
        const step_args x{rng() % (n + 3), rng() % (n + 3), static_cast<element>(rng() % 30)};
        SCOPED_TRACE(std::string("step ") + std::to_string(step) + " " + word_name(w) + " a=" +
                     std::to_string(x.a) + " b=" + std::to_string(x.b) + " v=" + std::to_string(x.v));
        // The container runs first, then the model, with the same arguments. The step fails if the
        // answer or any output differs.
        ASSERT_EQ(call(*c, w, x), model.apply(w, x));
        // check_invariants reports a broken invariant as a non-empty string, which shows in the
        // failure.
        ASSERT_EQ(c->check_invariants(), "");
        std::vector<element> got = vyr_test::all_of(*c);
        // Heap elements come back in the container's array order, so they are sorted to match the
        // model's ascending content.
        if (model.sorted) std::sort(got.begin(), got.end());
        ASSERT_EQ(got, model.content());
    }
}

}  // namespace
