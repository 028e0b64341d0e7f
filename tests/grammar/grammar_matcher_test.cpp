// Matching compiled grammars: token shapes, ordered choice, counted repeats,
// terminals at the end of the text and the furthest failure offset.
#include <gtest/gtest.h>

#include <string>

#include "grammar/grammar_compiler.h"
#include "grammar_test_support.h"

namespace {

using orin::grammar::grammar_node;
using orin::grammar::token;
using vyr_test::compiled_grammar;

struct match_case {
    const char* grammar;
    std::string input;
    bool matched;
    const char* tree;               // rendering when matched
    std::int64_t failure_offset;    // -1: no terminal failed
};

const match_case match_cases[] = {
    // Sequences drop empty options and flatten anonymous structures.
    {"a = 'x', ['y'], 'z';", "xz", true, "0:xz(1:x 1:z)", 1},
    {"a = 'x', ['y'], 'z';", "xyz", true, "0:xyz(1:x 1:y 1:z)", -1},
    {"a = 'x', 'y';", "xy", true, "0:xy(1:x 1:y)", -1},
    {"a = 'a', 'c';", "ab", false, "", 1},
    {"a = 'x';", "xyz", true, "1:x", -1},
    // A single collected token is answered itself.
    {"a = ['x'], 'y';", "y", true, "1:y", 0},
    // Repeats: counts, greed, one or more.
    {"a = {'a'}2;", "aaaa", true, "0:aa(1:a 1:a)", -1},
    {"a = 3{'a'};", "aa", false, "", -1},
    {"a = 3{'a'};", "aab", false, "", 2},
    {"a = 2{'a'}3;", "aaaa", true, "0:aaa(1:a 1:a 1:a)", -1},
    {"a = 2{'a'}3;", "ab", false, "", 1},
    {"a = {'a'};", "", true, "0:", 0},
    {"a = {'a'};", "b", true, "0:", 0},
    {"a = <'a'>;", "", false, "", 0},
    {"a = <'a'>;", "aab", true, "0:aa(1:a 1:a)", 2},
    {"a = 0x2{'a'};", "aa", true, "0:aa(1:a 1:a)", -1},
    // An iteration that matches empty ends the loop.
    {"a = {['a']}, 'b';", "b", true, "1:b", 0},
    {"a = 3{['a']};", "", true, "0:", 0},
    // Ordered choice never retries an alternative that matched.
    {"a = ('a' | 'ab'), 'c';", "abc", false, "", 1},
    {"a = ('ab' | 'a'), 'c';", "abc", true, "0:abc(1:ab 1:c)", -1},
    {"a = 'x' | 'y' | 'z';", "z", true, "1:z", 0},
    // Except: one character where the terminal does not match.
    {"a = !'q', 'x';", "qx", false, "", 0},
    {"a = !'q', 'x';", "yx", true, "0:yx(1:y 1:x)", 0},
    {"a = !'\"\"\"';", "\xC3\xA9", true, "1:\xC3\xA9", 0},
    {"a = !!'q';", "q", true, "1:q", 0},
    // Ranges: literal bounds compare one byte, integer bounds a code point.
    {"a = 'a'~'z';", "m", true, "1:m", -1},
    {"a = 'a'~'z';", "M", false, "", 0},
    {"a = \"a\"~\"c\";", "c", true, "1:c", -1},
    {"a = 0x80~0x10FFFF;", "\xC3\xA9", true, "1:\xC3\xA9", -1},
    {"a = 0x80~0x10FFFF;", "e", false, "", 0},
    {"a = 65~0x43;", "B", true, "1:B", -1},
    {"a = 0x80~0x10FFFF;", "\xC3", false, "", 0},
    // Sets: one byte, searched as signed bytes in ascending order.
    {"a = `abc`;", "b", true, "1:b", -1},
    {"a = `abc`;", "d", false, "", 0},
    {"a = ``;", "a", false, "", 0},
    {"a = `\xC3" "a`;", "\xC3", true, "1:\xC3", -1},
    {"a = `a\xC3`;", "\xC3", false, "", 0},
    // Literals: no escapes, either quote inside the other.
    {"a = \"'\";", "'", true, "1:'", -1},
    {"a = '\\';", "\\", true, "1:\\", -1},
    {"a = 'b';", "a", false, "", 0},
    {"a = 'abc';", "ab", false, "", 0},
    // Any character: a UTF-8 sequence, an invalid byte on its own.
    {"a = .;", "\xE4\xB8\xAD", true, "1:\xE4\xB8\xAD", -1},
    {"a = .;", "\xFF", true, "1:\xFF", -1},
    // At the end of the text the one-character terminals fail.
    {"a = 'x', .;", "x", false, "", -1},
    {"a = 'x', 'a'~'z';", "x", false, "", -1},
    {"a = 'x', !'y';", "x", false, "", 1},
    {"a = 'x', `ab`;", "x", false, "", 1},
    {"a = 'x', ['y'];", "x", true, "1:x", 1},
    // Rule references carry rule id + 2; anonymous results take it in place.
    {"a = b, c; b = 'x'; c = 'y';", "xy", true, "0:xy(3:x(1:x) 4:y(1:y))", -1},
    {"a = b; b = 'x', 'y';", "xy", true, "3:xy(1:x 1:y)", -1},
    {"a = b; b = ['x'];", "", true, "3:", 0},
    // Names may hold inner blanks; a later rule of the same name wins.
    {"a = key char; key char = 'k'; key_char = 'z';", "k", true, "3:k(1:k)", -1},
    {"a = key  char; key char = 'k'; key  char = 'z';", "z", true, "4:z(1:z)", -1},
    {"a = b; b = 'x'; b = 'y';", "y", true, "4:y(1:y)", -1},
    {"a = b; b = 'x'; b = 'y';", "x", false, "", 0},
    // Comments of all three forms stand between tokens.
    {"(* c *) a = 'x' /* c */ , // c\n 'y' (*)*);", "xy", true, "0:xy(1:x 1:y)", -1},
};

TEST(GrammarMatcher, MatchesShortInputsWithExactTokenTrees) {
    for (const match_case& c : match_cases) {
        SCOPED_TRACE(std::string("grammar: ") + c.grammar + "  input: " + c.input);
        compiled_grammar g(c.grammar);
        ASSERT_TRUE(g.compiled());
        const vyr_test::match_outcome outcome = g.match(c.input);
        EXPECT_EQ(outcome.matched, c.matched);
        if (c.matched) {
            EXPECT_EQ(outcome.tree, c.tree);
        }
        EXPECT_EQ(outcome.failure_offset, c.failure_offset);
    }
}

TEST(GrammarMatcher, CollectsTokensOfAKindInPreOrder) {
    const std::string grammar = "a = b, c; b = c, c; c = 'x', ['y'];";
    const std::string input = "xyxxy";
    grammar_node* syntax = orin::grammar::compile_grammar(grammar.data(), grammar.size());
    ASSERT_NE(syntax, nullptr);
    orin::grammar::rule_table table(3072);
    orin::grammar::link_grammar(syntax, table, nullptr, 0);
    const std::uint64_t remaining = input.size();
    token* t = orin::grammar::match_node(orin::grammar::first_child(syntax), input.data(),
                                         &remaining, table);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(vyr_test::render_token(t), "0:xyxxy(3:xyx(4:xy(1:x 1:y) 4:x(1:x)) 4:xy(1:x 1:y))");

    orin::linked_list<const token*> found;
    orin::grammar::collect_tokens_by_kind(4, t, found);
    std::string starts;
    for (auto* cell = found.head; cell != nullptr; cell = cell->next) {
        starts += std::to_string(cell->value->start - input.data());
    }
    EXPECT_EQ(starts, "023");

    orin::linked_list<const token*> terminals;
    orin::grammar::collect_tokens_by_kind(orin::grammar::token_terminal, t, terminals);
    EXPECT_EQ(terminals.count, 5u);
    orin::grammar::free_token(t);
    orin::grammar::free_grammar_node(syntax);
}

TEST(GrammarMatcher, KindsWithoutAMatcherAreReportedAndFail) {
    orin::grammar::rule_table table(3072);
    grammar_node node{};
    node.kind = orin::grammar::kind_terminal_string;
    const std::string input = "x";
    const std::uint64_t remaining = input.size();
    testing::internal::CaptureStdout();
    EXPECT_EQ(orin::grammar::match_node(&node, input.data(), &remaining, table), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "unkown type with type = 8\n");

    // A reference whose slot is empty fails quietly.
    node.kind = orin::grammar::kind_rule_reference + 5;
    EXPECT_EQ(orin::grammar::match_node(&node, input.data(), &remaining, table), nullptr);
}

TEST(GrammarMatcher, UndefinedNameIsReportedAndNeverMatches) {
    testing::internal::CaptureStdout();
    compiled_grammar g("a = 'x' | zz y;");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "unkown identifier zz y\n");
    ASSERT_TRUE(g.compiled());
    EXPECT_TRUE(g.match("x").matched);
    EXPECT_FALSE(g.match("zz y").matched);
}

TEST(GrammarMatcher, DeepRecursionFailsInsteadOfExhaustingTheStack) {
    compiled_grammar g("a = '(', [a], ')';");
    ASSERT_TRUE(g.compiled());
    const std::string shallow = std::string(150, '(') + std::string(150, ')');
    EXPECT_TRUE(g.match(shallow).matched);

    const std::string deep = std::string(100000, '(') + std::string(100000, ')');
    const vyr_test::match_outcome outcome = g.match(deep);
    EXPECT_FALSE(outcome.matched);
    EXPECT_GT(outcome.failure_offset, 150);
    EXPECT_LT(outcome.failure_offset, 1000);

    // Left recursion bottoms out at the limit instead of recursing for ever.
    compiled_grammar left_recursive("a = a, 'x' | 'y';");
    const vyr_test::match_outcome left = left_recursive.match("yxq");
    EXPECT_GE(left.failure_offset, 0);
}

}  // namespace
