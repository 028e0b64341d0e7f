// The set and multiset kinds of the binary engine through whole records,
// over integer, floating, string and datetime keys: their queries answer
// whether they found anything, a set's deletions answer whether they erased
// anything, and a re-keying changes only a selection of exactly one element
// (a set keeps its old key when the new one is taken).
// Keys are written as small numbers and turned into each key type by an
// order-keeping map (3 is 3, 3.5, "D" or 2021-01-04 10:00:00).
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>

#include "tests/binengine/bin_test_util.h"

namespace binengine_test {
namespace {

// One key type under test. It gives the type code, the column name used in rendered answers, and
// the function that writes small number n as that type's key text.
struct key_kind {
    type_code type;
    const char* name;
    std::string (*text)(int n);
};

std::string int_text(int n) { return std::to_string(n); }
// %g of n + 0.5 keeps the order of n. For example, 3 becomes "3.5" and 0 becomes "0.5".
std::string double_text(int n) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", n + 0.5);
    return buffer;
}
// Upper case: a plain insert's key word may not begin with f, l, n or p.
std::string string_text(int n) { return std::string(1, static_cast<char>('A' + n)); }
// Day n + 1 of January 2021 at 10:00, so 0 to 9 map to days 01 to 10 and sort in the same order as
// n.
std::string datetime_text(int n) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "2021-01-%02dT10:00:00", n + 1);
    return buffer;
}

// Each test runs once for each key kind in the instantiation below, writing its commands with $n
// placeholders.
class ranked_set_ops : public ::testing::TestWithParam<key_kind> {
protected:
    // "get 0 lege $3 $5" -> "get 0 lege 3.5 5.5": every $n becomes key n.
    std::string line(const std::string& pattern) const {
        // Only one digit after each '$' is read, so placeholders cover keys 0 to 9 only. The ++i
        // skips that digit so it is not copied.
        std::string out;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] == '$') {
                out += GetParam().text(pattern[++i] - '0');
            } else {
                out += pattern[i];
            }
        }
        return out;
    }

    // The rendered answer of a key list: "i32[3,5]".
    std::string keys(std::initializer_list<int> ns) const {
        // The comma is added only after the first key. An empty list therefore renders as
        // "name[]", for example "i32[]".
        std::string out = std::string(GetParam().name) + "[";
        for (int n : ns) {
            if (out.back() != '[') out += ',';
            out += rendered(n);
        }
        return out + "]";
    }

    std::string rendered(int n) const {
        // Datetime answers print a blank where the input used 'T'. Index 10 is the separator
        // between "2021-01-04" and "10:00:00".
        if (GetParam().type != type_code::datetime) return GetParam().text(n);
        std::string text = datetime_text(n);
        text[10] = ' ';
        return text;
    }

    // One case: a kind holding `fill`, a command, its answer ("-", "false"
    // or a key list) and the listing afterwards.
    void check(contype kind, std::initializer_list<int> fill, const std::string& command,
               const std::string& answer, const std::string& after) {
        // Each case first erases vkey 0, ignoring the answer because the slot may already be
        // empty. It then creates a fresh container of the kind, which must land at vkey 0. Only
        // then is it filled, so cases never see each other's changes.
        SCOPED_TRACE(command);
        run(db_, erase_record(0));
        ASSERT_TRUE(run(db_, create_record(kind, GetParam().type)));
        // Every fill insert must answer "-". A set given the same key twice would answer otherwise
        // and fail here.
        for (int n : fill) ASSERT_EQ(say(db_, "ins 0 " + GetParam().text(n)), "-");
        EXPECT_EQ(say(db_, line(command)), answer);
        // "-" is the listing of an empty container, as the empty-set cases expect.
        EXPECT_EQ(say(db_, "get 0 all"), after);
    }

private:
    bin_database db_;
};

// The fill arrives out of order (7, 1, 5, 3), but every listing and range answer comes back in key
// order 1, 3, 5, 7.
TEST_P(ranked_set_ops, set_queries) {
    // The two-letter pairs read as bound of the second key, then bound of the first. For example,
    // "ltge $3 $5" means at least 3 and below 5, giving {3}. A reversed range such as "lege $5 $3"
    // finds nothing.
    const std::string all = keys({1, 3, 5, 7});
    struct {
        const char* command;
        std::string answer;
    } const cases[] = {
        {"get 0 lege $3 $5", keys({3, 5})},  {"get 0 ltge $3 $5", keys({3})},   {"get 0 legt $3 $5", keys({5})},
        {"get 0 ltgt $3 $5", "false"},       {"get 0 ltgt $1 $7", keys({3, 5})}, {"get 0 lege $2 $6", keys({3, 5})},
        {"get 0 lege $5 $3", "false"},       {"get 0 lege $3 $3", keys({3})},   {"get 0 ltge $3 $3", "false"},
        {"get 0 legt $3 $3", "false"},       {"get 0 gt $7", "false"},          {"get 0 lt $1", "false"},
        {"get 0 ge $7", keys({7})},          {"get 0 le $1", keys({1})},        {"get 0 gt $0", all},
        {"get 0 eq $4", "false"},            {"get 0 eq $5", keys({5})},        {"get 0 max_k 2", keys({5, 7})},
        {"get 0 min_k 2", keys({1, 3})},     {"get 0 max_k 10", all},           {"get 0 max_k 0", "false"},
        {"get 0 min_k 0", "false"},          {"get 0 rank $5", "u64[2]"},       {"get 0 rank $4", "false"},
        {"get 0 max", keys({7})},            {"get 0 min", keys({1})},          {"get 0 count", "u64[4]"},
        {"get 0 all", all},
    };
    // None of these queries changes the container, so the listing afterwards is always the full
    // set.
    for (const auto& c : cases) check(contype::set, {7, 1, 5, 3}, c.command, c.answer, all);
    // On an empty set, every query answers "false" rather than an empty column.
    for (const char* command : {"get 0 lege $0 $9", "get 0 ge $0", "get 0 eq $1", "get 0 max_k 1", "get 0 rank $1"}) {
        check(contype::set, {}, command, "false", "-");
    }
}

// The answer is "-" when at least one key was erased, and "false" when the selection was empty.
TEST_P(ranked_set_ops, set_deletions_answer_whether_they_erased) {
    struct {
        const char* command;
        const char* answer;
        std::initializer_list<int> after;
    } const cases[] = {
        {"del 0 lege $5 $3", "false", {1, 3, 5, 7}}, {"del 0 lege $3 $3", "-", {1, 5, 7}},
        {"del 0 lege $4 $4", "false", {1, 3, 5, 7}}, {"del 0 legt $3 $3", "false", {1, 3, 5, 7}},
        {"del 0 ltgt $3 $3", "false", {1, 3, 5, 7}}, {"del 0 ltgt $1 $7", "-", {1, 7}},
        {"del 0 gt $7", "false", {1, 3, 5, 7}},      {"del 0 ge $7", "-", {1, 3, 5}},
        {"del 0 lt $5", "-", {5, 7}},                {"del 0 le $5", "-", {7}},
        {"del 0 max_k 0", "false", {1, 3, 5, 7}},    {"del 0 min_k 2", "-", {5, 7}},
        {"del 0 eq $4", "false", {1, 3, 5, 7}},      {"del 0 eq $3", "-", {1, 5, 7}},
        {"del 0 max", "-", {1, 3, 5}},               {"del 0 min", "-", {3, 5, 7}},
    };
    for (const auto& c : cases) check(contype::set, {1, 3, 5, 7}, c.command, c.answer, keys(c.after));
    // max_k larger than the size erases every key, leaving the empty listing "-".
    check(contype::set, {1, 3, 5, 7}, "del 0 max_k 9", "-", "-");
    for (const char* command : {"del 0 lege $0 $9", "del 0 gt $0", "del 0 min_k 3", "del 0 max", "del 0 eq $1"}) {
        check(contype::set, {}, command, "false", "-");
    }
}

// Worked case: "lege $1 $5 $9" selects three keys (1, 3, 5), so it is refused. "lege $2 $4 $9"
// selects only 3, which becomes 9. "eq $3 $5" answers "-" but changes nothing, because 5 is
// already present.
TEST_P(ranked_set_ops, set_rekeyings_change_one_selected_key) {
    struct {
        const char* command;
        const char* answer;
        std::initializer_list<int> after;
    } const cases[] = {
        {"set 0 lege $1 $5 $9", "false", {1, 3, 5, 7}}, {"set 0 lege $2 $4 $9", "-", {1, 5, 7, 9}},
        {"set 0 eq $3 $5", "-", {1, 3, 5, 7}},          {"set 0 eq $3 $3", "-", {1, 3, 5, 7}},
        {"set 0 eq $4 $9", "false", {1, 3, 5, 7}},      {"set 0 max $4", "-", {1, 3, 4, 5}},
        {"set 0 max $5", "-", {1, 3, 5, 7}},            {"set 0 max_k 1 $0", "-", {0, 1, 3, 5}},
        {"set 0 max_k 2 $0", "false", {1, 3, 5, 7}},    {"set 0 max_k 0 $0", "false", {1, 3, 5, 7}},
        {"set 0 min_k 1 $9", "-", {3, 5, 7, 9}},        {"set 0 gt $5 $6", "-", {1, 3, 5, 6}},
        {"set 0 ltge $3 $3 $9", "false", {1, 3, 5, 7}},
    };
    for (const auto& c : cases) check(contype::set, {1, 3, 5, 7}, c.command, c.answer, keys(c.after));
    // A one-element set lets max_k 5 select that single key, so the re-keying succeeds.
    check(contype::set, {4}, "set 0 max_k 5 $2", "-", keys({2}));
    check(contype::set, {}, "set 0 max $1", "false", "-");
}

// Multiset answers repeat a key once per stored element. max_k and min_k count elements, not
// distinct keys, so max_k 2 of {1,3,3,3,7} is {3,7}.
TEST_P(ranked_set_ops, multiset_queries_count_every_element) {
    const std::string all = keys({1, 3, 3, 3, 7});
    struct {
        const char* command;
        std::string answer;
    } const cases[] = {
        {"get 0 eq $3", keys({3, 3, 3})},         {"get 0 eq $5", "false"},
        {"get 0 lege $3 $7", keys({3, 3, 3, 7})}, {"get 0 ltge $3 $7", keys({3, 3, 3})},
        {"get 0 legt $3 $7", keys({7})},          {"get 0 ltgt $1 $7", keys({3, 3, 3})},
        {"get 0 lege $7 $3", "false"},            {"get 0 lege $3 $3", keys({3, 3, 3})},
        {"get 0 ltgt $3 $3", "false"},            {"get 0 gt $3", keys({7})},
        {"get 0 ge $3", keys({3, 3, 3, 7})},      {"get 0 lt $3", keys({1})},
        {"get 0 le $3", keys({1, 3, 3, 3})},      {"get 0 gt $7", "false"},
        {"get 0 max_k 2", keys({3, 7})},          {"get 0 max_k 4", keys({3, 3, 3, 7})},
        {"get 0 max_k 9", all},                   {"get 0 max_k 0", "false"},
        {"get 0 min_k 2", keys({1, 3})},          {"get 0 count", "u64[5]"},
    };
    // The fill is out of order and holds three 3s. Each case is checked against the sorted listing
    // with every duplicate kept.
    for (const auto& c : cases) check(contype::multiset, {3, 7, 3, 1, 3}, c.command, c.answer, all);
    check(contype::multiset, {}, "get 0 le $9", "false", "-");
}

// "eq $3 $2" selects three elements, so it is refused. "eq $7 $3" is allowed even though 3 is
// present, because a multiset keeps duplicates. Deletions, by contrast, take every selected
// element.
TEST_P(ranked_set_ops, multiset_rekeyings_need_exactly_one_element) {
    struct {
        const char* command;
        const char* answer;
        std::initializer_list<int> after;
    } const cases[] = {
        {"set 0 eq $7 $2", "-", {1, 2, 3, 3, 3}},         {"set 0 eq $3 $2", "false", {1, 3, 3, 3, 7}},
        {"set 0 eq $5 $9", "false", {1, 3, 3, 3, 7}},     {"set 0 eq $7 $7", "-", {1, 3, 3, 3, 7}},
        {"set 0 eq $7 $3", "-", {1, 3, 3, 3, 3}},         {"set 0 gt $3 $9", "-", {1, 3, 3, 3, 9}},
        {"set 0 ge $3 $9", "false", {1, 3, 3, 3, 7}},     {"set 0 ltgt $1 $7 $5", "false", {1, 3, 3, 3, 7}},
        {"set 0 lege $7 $3 $9", "false", {1, 3, 3, 3, 7}}, {"set 0 min_k 1 $0", "-", {0, 3, 3, 3, 7}},
        {"set 0 min_k 0 $0", "false", {1, 3, 3, 3, 7}},   {"set 0 max_k 2 $0", "false", {1, 3, 3, 3, 7}},
        {"set 0 max $0", "-", {0, 1, 3, 3, 3}},           {"del 0 eq $3", "-", {1, 7}},
        {"del 0 max_k 2", "-", {1, 3, 3}},                {"del 0 min", "-", {3, 3, 3, 7}},
    };
    for (const auto& c : cases) check(contype::multiset, {1, 3, 3, 3, 7}, c.command, c.answer, keys(c.after));
    // With two 7s, max_k 1 still selects just one of them, so exactly one 7 becomes 4.
    check(contype::multiset, {1, 7, 7}, "set 0 max_k 1 $4", "-", keys({1, 4, 7}));
    check(contype::multiset, {6}, "set 0 max_k 5 $2", "-", keys({2}));
    check(contype::multiset, {}, "set 0 eq $1 $2", "false", "-");
}

// The last argument names each instantiation after its key kind, for example
// keys/ranked_set_ops.set_queries/double.
INSTANTIATE_TEST_SUITE_P(keys, ranked_set_ops,
                         ::testing::Values(key_kind{type_code::i32, "i32", int_text},
                                           key_kind{type_code::float64, "double", double_text},
                                           key_kind{type_code::string, "string", string_text},
                                           key_kind{type_code::datetime, "datetime", datetime_text}),
                         [](const auto& info) { return std::string(info.param.name); });

// A NaN is no key: it finds nothing and is never stored.
TEST(ranked_set_nan, is_refused_as_a_key_and_finds_nothing) {
    // Both the set and the multiset kinds are checked, each in its own fresh database.
    for (contype kind : {contype::set, contype::multiset}) {
        bin_database db;
        ASSERT_TRUE(run(db, create_record(kind, type_code::float32)));
        ASSERT_EQ(say(db, "ins 0 1"), "-");
        // The NaN insert is refused, and the final listing shows that it was not stored.
        EXPECT_EQ(say(db, "ins 0 nan"), "false");
        EXPECT_EQ(say(db, "get 0 eq nan"), "false");
        EXPECT_EQ(say(db, "get 0 ge nan"), "false");
        EXPECT_EQ(say(db, "get 0 rank nan"), "false");
        // The NaN given as the new key is refused, and the stored 1 stays.
        EXPECT_EQ(say(db, "set 0 eq 1 nan"), "false");
        EXPECT_EQ(say(db, "del 0 le nan"), "false");
        // Only the key 1 remains after all the NaN commands. The float32 column renders as
        // "float".
        EXPECT_EQ(say(db, "get 0 all"), "float[1]");
    }
}

}  // namespace
}  // namespace binengine_test
