// The TOML reader's terminal callbacks, called directly: what each accepts
// and where it reports a failure.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "grammar/grammar_matcher.h"
#include "grammar/grammar_node.h"
#include "grammar/rule_table.h"
#include "grammar/toml_callbacks.h"
#include "grammar/toml_grammar_text.h"

namespace {

using namespace orin::toml;
using orin::grammar::grammar_node;

// One direct call of a terminal callback: the rule, the input bytes, the expected token length,
// and the expected failure offset.
struct callback_case {
    toml_rule rule;
    std::string input;
    std::int64_t accepted;  // token length, or -1 when the callback fails
    std::int64_t failure;   // furthest failure offset after the call, -1 unset
};

// Each row either accepts a prefix of the given length with no failure recorded, or returns
// nothing and records the offset where it stopped. For example, "# hi" with no line break fails at
// 4, its end, and "\"a\\q\"" fails at 3, the unknown escape letter. "1__0" accepts only "1_",
// stopping before the second underscore instead of failing. "0X1F" fails at 0 because the prefix
// must be lower case. The empty input fails with no failure recorded at all.
const callback_case callback_cases[] = {
    {rule_ws, " \t x", 3, -1},
    {rule_ws, "x", -1, 0},
    {rule_line_comment, "# hi\n", 5, -1},
    {rule_line_comment, "# hi\r\nx", 6, -1},
    {rule_line_comment, "#\t\xC3\xA9\n", 5, -1},
    {rule_line_comment, "# hi", -1, 4},
    {rule_line_comment, "# a\rb", -1, 4},
    {rule_line_comment, "# \x01\n", -1, 2},
    {rule_line_comment, "# \x7f\n", -1, 2},
    {rule_line_comment, "x", -1, 0},
    {rule_quoted_key, "\"a.b\" = 1", 5, -1},
    {rule_quoted_key, "\"a\\u00e9\\\"\"", 11, -1},
    {rule_quoted_key, "\"a\\q\"", -1, 3},
    {rule_quoted_key, "\"a\\u00g0\"", -1, 6},
    {rule_quoted_key, "\"a\\x41\"", -1, 3},
    {rule_quoted_key, "\"abc", -1, 4},
    {rule_quoted_key, "'a\"b' x", 5, -1},
    {rule_quoted_key, "'ab", -1, 1},
    {rule_quoted_key, "x", -1, 0},
    {rule_bare_key, "abc-_9=1", 6, -1},
    {rule_bare_key, "=", -1, 0},
    {rule_string, "\"a\\x41\\U0001F600\"", 17, -1},
    {rule_string, "\"a\\qb\"", -1, 3},
    {rule_string, "\"a\\\nb\"", -1, 3},
    {rule_string, "\"a\\x4g\"", -1, 5},
    {rule_string, "\"\"", 2, -1},
    {rule_string, "\"abc", -1, 4},
    {rule_string, "\"\"\"a\"b\"\"c\"\"\"", 12, -1},
    {rule_string, "\"\"\"a\\\n  b\"\"\"", 12, -1},
    {rule_string, "\"\"\"a\\\r\nb\"\"\"", 11, -1},
    {rule_string, "\"\"\"a\\\rb\"\"\"", 10, -1},
    {rule_string, "\"\"\"a\\\r", -1, 6},
    {rule_string, "\"\"\"abc", -1, 6},
    {rule_string, "'''a'b'''", 9, -1},
    {rule_string, "'''", -1, 3},
    {rule_string, "'''abc", -1, 6},
    {rule_string, "'a\\b'", 5, -1},
    {rule_string, "'abc", -1, 1},
    {rule_string, "x", -1, 0},
    {rule_string, "", -1, -1},
    {rule_uint_dec, "1_000", 5, -1},
    {rule_uint_dec, "007", 3, -1},
    {rule_uint_dec, "1__0", 2, -1},
    {rule_uint_dec, "1_", 2, -1},
    {rule_uint_dec, "_1", -1, 0},
    {rule_uint_hex, "0x1_F", 5, -1},
    {rule_uint_hex, "0xdead_BEEF_", 12, -1},
    {rule_uint_hex, "0X1F", -1, 0},
    {rule_uint_hex, "0x", -1, 0},
    {rule_uint_bin, "0b101", 5, -1},
    {rule_uint_bin, "0b2", -1, 0},
    {rule_uint_oct, "0o17", 4, -1},
    {rule_uint_oct, "0o8", -1, 0},
    {rule_local_date, "2024-02-29", 10, -1},
    {rule_local_date, "2000-02-29", 10, -1},
    {rule_local_date, "0000-01-01", 10, -1},
    {rule_local_date, "2023-02-29", -1, 8},
    {rule_local_date, "1900-02-29", -1, 8},
    {rule_local_date, "2023-04-31", -1, 8},
    {rule_local_date, "2023-13-01", -1, 5},
    {rule_local_date, "2023-00-01", -1, 5},
    {rule_local_date, "2023/01/01", -1, 4},
    {rule_local_date, "2023-01-0", -1, 9},
    {rule_local_time, "07:32:00", 8, -1},
    {rule_local_time, "07:32:00.500", 12, -1},
    {rule_local_time, "07:32:00.123456789012", 21, -1},
    {rule_local_time, "07:32:00.5", -1, 10},
    {rule_local_time, "07:32:00.", -1, 9},
    {rule_local_time, "24:00:00", -1, 0},
    {rule_local_time, "23:60:00", -1, 3},
    {rule_local_time, "23:59:60", -1, 6},
    {rule_local_time, "07:32", -1, 5},
};

// Linear search of the registration table by rule id. Returns null for a rule that has no
// registration.
orin::grammar::terminal_callback callback_of(toml_rule rule) {
    for (const auto& registration : toml_callbacks) {
        if (registration.rule_id == rule) {
            return registration.callback;
        }
    }
    return nullptr;
}

TEST(TomlCallbacks, AcceptOrReportWhereTheMatchBrokeDown) {
    orin::grammar::rule_table table(3072);
    for (const callback_case& c : callback_cases) {
        SCOPED_TRACE("rule " + std::to_string(c.rule) + " input: " + c.input);
        // The callback receives a zeroed node with only its kind set: the callback-reference base
        // plus the rule id.
        grammar_node node{};
        node.kind = static_cast<std::uint16_t>(orin::grammar::kind_callback_reference + static_cast<int>(c.rule));
        // Exact-size copy with no trailing NUL, so any read past the input falls outside the
        // allocation.
        std::unique_ptr<char[]> copy(new char[c.input.size()]);
        c.input.copy(copy.get(), c.input.size());
        const std::uint64_t remaining = c.input.size();
        // The furthest failure persists across calls, so it is cleared before each case.
        orin::grammar::reset_furthest_failure();
        orin::grammar::token* t = callback_of(c.rule)(&node, copy.get(), &remaining, table);
        if (c.accepted < 0) {
            EXPECT_EQ(t, nullptr);
        } else {
            ASSERT_NE(t, nullptr);
            // An accepted token carries the rule's token kind, begins at the first input byte and
            // has no children.
            EXPECT_EQ(t->kind, token_kind(c.rule));
            EXPECT_EQ(t->start, copy.get());
            EXPECT_EQ(static_cast<std::int64_t>(t->length), c.accepted);
            EXPECT_EQ(t->children, nullptr);
        }
        orin::grammar::free_token(t);
        const char* failure = orin::grammar::furthest_failure();
        // Offsets are relative to the copy. A null failure maps to -1, the case table's value for
        // "no failure recorded".
        EXPECT_EQ(failure == nullptr ? -1 : failure - copy.get(), c.failure);
    }
}

// Pins both the size of the registration table and the rule id at each position.
TEST(TomlCallbacks, AreRegisteredInOrderForTheElevenLexicalRules) {
    const toml_rule expected[] = {rule_ws,        rule_line_comment, rule_quoted_key,
                                  rule_bare_key,  rule_string,       rule_uint_bin,
                                  rule_uint_hex,  rule_uint_dec,     rule_uint_oct,
                                  rule_local_date, rule_local_time};
    // The count must match exactly, so adding or dropping a registration fails here before the
    // order is checked.
    ASSERT_EQ(toml_callback_count, std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(toml_callbacks[i].rule_id, expected[i]);
    }
}

}  // namespace
