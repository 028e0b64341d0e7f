// Compiling the grammar notation: node shapes, where a grammar ends, and the
// byte helpers the compiler and matcher use.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "grammar/grammar_compiler.h"
#include "grammar/text_search.h"
#include "grammar_test_support.h"

namespace {

using orin::grammar::compile_grammar;
using orin::grammar::free_grammar_node;
using orin::grammar::grammar_node;

// One grammar text and what compiling it must give. An empty tree means compile_grammar must
// return null, and compiled_to is then left at 0.
struct compile_case {
    const char* text;
    const char* tree;        // rendering of the syntax node, "" when none
    std::size_t compiled_to;  // where the syntax node's text ends
};

// The rows show where a grammar ends. A rule that fails after a good one keeps the good prefix: "a
// = 'x'; b = 'x' ~ 'y';" stops at 9. A trailing blank is kept, an unterminated "//" is not, and a
// comment closed by a newline runs to 17.
const compile_case compile_cases[] = {
    {"a = 'x'~'y';", "0(1(19 2(3(13(11 11)))))", 12},
    {"a = 'x' ~ 'y';", "", 0},
    {"a = 'x'; b = 'x' ~ 'y';", "0(1(19 2(3(11))))", 9},
    {"a = 'x'; //", "0(1(19 2(3(11))))", 9},
    {"a = 'x'; // done\n", "0(1(19 2(3(11))))", 17},
    {"a = 4{x}4;", "0(1(19 2(3(7(16 2(3(19)) 16)))))", 10},
    {"a = {x}8;", "0(1(19 2(3(7(2(3(19)) 16)))))", 9},
    {"a = 4 { x } 0x1F;", "0(1(19 2(3(7(16 2(3(19)) 17)))))", 17},
    {"a = <x>;", "0(1(19 2(3(32(2(3(19)))))))", 8},
    {"a = 4<x>;", "", 0},
    {"a = 'q', ;", "0(1(19 2(3(11))))", 10},
    {"a = 'q' | ;", "0(1(19 2(3(11))))", 11},
    {"a = (b | [c]), !'x', !!`ab`, .;",
     "0(1(19 2(3(5(2(3(19) 3(6(2(3(19)))))) 9(11) 9(9(10)) 14))))", 31},
    {"a = 0x~'y';", "", 0},
    {"a = 0~9, 0x41~0X5a;", "0(1(19 2(3(13(16 16) 13(17 17)))))", 19},
    {"a = 'a'~\"b\";", "", 0},
    {"(* open a = 'x';", "", 0},
    {"a = \"x;", "", 0},
    {"", "", 0},
    {"key char = 'k'; key  char = 'k';", "0(1(19 2(3(11))) 1(19 2(3(11))))", 32},
};

// Each text is copied into a std::string and passed as data plus size. Cases that must fail skip
// free_grammar_node through continue.
TEST(GrammarCompiler, CompilesTheNotationIntoNodeTrees) {
    for (const compile_case& c : compile_cases) {
        SCOPED_TRACE(std::string("grammar: ") + c.text);
        const std::string text = c.text;
        grammar_node* syntax = compile_grammar(text.data(), text.size());
        if (*c.tree == '\0') {
            EXPECT_EQ(syntax, nullptr);
            continue;
        }
        ASSERT_NE(syntax, nullptr);
        EXPECT_EQ(vyr_test::render_node(syntax), c.tree);
        // The end is measured as an offset from the text's start, so it can be compared with
        // compiled_to.
        EXPECT_EQ(static_cast<std::size_t>(syntax->text_end - text.data()), c.compiled_to);
        free_grammar_node(syntax);
    }
}

// The first child of the syntax node is the rule, and its first child is the name. Two inner
// spaces survive, while the space and tab before "=" are dropped.
TEST(GrammarCompiler, NamesKeepInnerBlanksAndDropTrailingOnes) {
    const std::string text = "key  char \t= 'k';";
    grammar_node* syntax = compile_grammar(text.data(), text.size());
    ASSERT_NE(syntax, nullptr);
    const grammar_node* name = orin::grammar::first_child(orin::grammar::first_child(syntax));
    EXPECT_EQ(std::string(name->text_begin, name->text_length()), "key  char");
    free_grammar_node(syntax);
}

// Nesting of one less than max_grammar_nesting still compiles. At 100000 parentheses, or 100000
// "!" prefixes, compile_grammar returns null instead.
TEST(GrammarCompiler, NestingBeyondTheLimitEndsTheGrammar) {
    auto nested = [](int levels) {
        return "a = " + std::string(levels, '(') + "'x'" + std::string(levels, ')') + ";";
    };
    const std::string fits = nested(orin::grammar::max_grammar_nesting - 1);
    grammar_node* syntax = compile_grammar(fits.data(), fits.size());
    EXPECT_NE(syntax, nullptr);
    free_grammar_node(syntax);

    const std::string too_deep = nested(100000);
    EXPECT_EQ(compile_grammar(too_deep.data(), too_deep.size()), nullptr);
    const std::string excepts = "a = " + std::string(100000, '!') + "'x';";
    EXPECT_EQ(compile_grammar(excepts.data(), excepts.size()), nullptr);
}

// The end index is inclusive. For m = 1 the text is ten 'a', "p", "b", "p", so the finds land at
// 10 and at 12 = 11 + m. The end 8 + m stops one byte short of the first pattern and gives -1.
// Reversed bounds, a null text and an empty pattern each give -1 as well.
TEST(GrammarTextSearch, FindsOnBothSidesOfThePatternSizeSwitch) {
    for (std::size_t m : {1u, 2u, 256u, 257u, 300u}) {
        SCOPED_TRACE(m);
        const std::string pattern(m, 'p');
        const std::string text = std::string(10, 'a') + pattern + "b" + pattern;
        const auto last = static_cast<std::int64_t>(text.size()) - 1;
        EXPECT_EQ(orin::grammar::find_in_range(text.data(), 0, last, pattern.data(), m), 10);
        EXPECT_EQ(orin::grammar::find_in_range(text.data(), 11, last, pattern.data(), m),
                  static_cast<std::int64_t>(11 + m));
        EXPECT_EQ(orin::grammar::find_in_range(text.data(), 0, 8 + static_cast<std::int64_t>(m),
                                               pattern.data(), m),
                  -1);
    }
    EXPECT_EQ(orin::grammar::find_in_range("abc", 2, 1, "c", 1), -1);
    EXPECT_EQ(orin::grammar::find_in_range(nullptr, 0, 1, "c", 1), -1);
    EXPECT_EQ(orin::grammar::find_in_range("abc", 0, 2, "c", 0), -1);
}

// The expected values encode the result's rules: its magnitude is one more than the index of the
// first difference ("abd" vs "abc" gives 3), and a shorter prefix sorts first ("ab" vs "abc" gives
// -3). The sign follows signed bytes, so "\x80" sorts below "A".
TEST(GrammarTextSearch, ByteCompareIsSignedAndNeverZeroForDifferentBytes) {
    struct {
        const char* a;
        const char* b;
        std::int64_t expected;
    } cases[] = {
        {"abc", "abc", 0}, {"abd", "abc", 3}, {"abc", "abd", -3}, {"b", "a", 1},
        {"a", "b", -1},    {"ab", "abc", -3}, {"abc", "ab", 3},   {"\x80", "A", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(orin::grammar::byte_compare(c.a, std::strlen(c.a), c.b, std::strlen(c.b)),
                  c.expected);
    }
}

}  // namespace
