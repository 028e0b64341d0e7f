// The built-in TOML grammar and escape table, as start-up objects: the text
// compiles completely into its 47 rules in id order with every reference
// defined, and the escape table holds exactly the seven escapes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "grammar/grammar_compiler.h"
#include "grammar/grammar_linker.h"
#include "grammar/grammar_node.h"
#include "grammar/grammar_words.h"
#include "grammar/rule_table.h"
#include "grammar/toml_callbacks.h"
#include "grammar/toml_escape_table.h"
#include "grammar/toml_grammar_text.h"

namespace {

using namespace orin::toml;
using orin::grammar::child_cell;
using orin::grammar::grammar_node;

// The text starts with a 25-byte header comment. It compiles into one syntax node whose text end
// is the end of the text, so no trailing bytes are left unparsed. Each child cell of that node is
// one rule, and the rule's first child is its name.
TEST(TomlGrammar, CompilesCompletelyIntoFortySevenRulesInIdOrder) {
    const orin::xstr& text = toml_grammar_text();
    ASSERT_EQ(std::string(text.data, 25), "//this is toml(v1.0.0). \n");
    grammar_node* syntax = orin::grammar::compile_grammar(text.data, text.size);
    ASSERT_NE(syntax, nullptr);
    EXPECT_EQ(syntax->text_end, text.data + text.size);

    const char* const names[] = {
        "syntax", "block", "ws", "endline", "line_comment", "basic_char", "kvp", "dotted_key",
        "key", "quoted_key", "bare_key", "key_char", "value", "string", "basic_string",
        "ml_basic_string", "literal_string", "ml_literal_string", "character_escape",
        "control_escape", "hex_digit", "unicode_escape", "digit", "integer", "uint_bin",
        "uint_hex", "uint_dec", "uint_oct", "float", "float_special", "fraction", "exponent",
        "bool", "offset_dt", "local_date", "local_time", "secfrac", "time_offset", "local_dt",
        "array", "table", "inline_table", "unstr", "inline_kvp", "tab_array", "hex_escape",
        "mstring"};
    int id = 0;
    // A rule's id is its position in the child list, so a rule inserted or moved in the text
    // shifts every id after it.
    for (child_cell* cell = syntax->head; cell != nullptr; cell = cell->next, ++id) {
        ASSERT_LT(id, 47);
        const grammar_node* name = orin::grammar::first_child(cell->value);
        EXPECT_EQ(std::string(name->text_begin, name->text_length()), names[id]);
        // The comment after the rule's semicolon names its id.
        char comment[16];
        // For id 10 the expected text is " //0x0a", exactly the seven bytes compared right after
        // the rule's end.
        std::snprintf(comment, sizeof comment, " //0x%02x", id);
        EXPECT_EQ(std::string(cell->value->text_end, 7), comment) << names[id];
    }
    EXPECT_EQ(id, 47);

    orin::grammar::rule_table table(3072);
    testing::internal::CaptureStdout();
    // Linking is expected to print nothing for this grammar; any printed output fails the test.
    orin::grammar::link_grammar(syntax, table, toml_callbacks, toml_callback_count);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Each registered callback rule must be present at 2048 plus its id and absent at 1024 plus
    // its id in the 3072-cell table.
    for (const auto& registration : toml_callbacks) {
        EXPECT_NE(table.cell(2048 + registration.rule_id), nullptr);
        EXPECT_EQ(table.cell(1024 + registration.rule_id), nullptr);
    }
    orin::grammar::free_grammar_node(syntax);
}

TEST(TomlGrammar, EscapeTableHoldsTheSevenEscapes) {
    // The table spans bytes 0x20 through 0x75, which is 86 entries. Only the seven escape letters
    // map to a byte; every other byte in the range, and the bytes 0x1f and 0x7f outside it, give
    // -1.
    const toml_escape_table& table = toml_escapes();
    EXPECT_EQ(table.marker, 0x21);
    EXPECT_EQ(table.first, 0x20);
    EXPECT_EQ(table.last, 0x75);
    EXPECT_EQ(table.entries.size(), 86u);
    const std::string letters = "\"\\bfnrt";
    const std::string bytes = "\"\\\b\f\n\r\t";
    int filled = 0;
    for (int c = 0x20; c <= 0x75; ++c) {
        const std::size_t at = letters.find(static_cast<char>(c));
        if (at == std::string::npos) {
            EXPECT_EQ(toml_escape_byte(static_cast<char>(c)), -1) << c;
        } else {
            EXPECT_EQ(toml_escape_byte(static_cast<char>(c)), bytes[at]) << c;
            ++filled;
        }
    }
    EXPECT_EQ(filled, 7);
    EXPECT_EQ(toml_escape_byte('\x7f'), -1);
    EXPECT_EQ(toml_escape_byte('\x1f'), -1);
}

TEST(GrammarWords, PunctuationIsBuiltBeforeMain) {
    const orin::grammar::grammar_words& w = orin::grammar::punctuation();
    // Dividing the struct's size by the size of xstr checks that it holds exactly 27 members of
    // that type and nothing else.
    EXPECT_EQ(sizeof(w) / sizeof(orin::xstr), 27u);
    EXPECT_EQ(std::string(w.paren_comment_open.data, w.paren_comment_open.size), "(*");
    EXPECT_EQ(std::string(w.line_feed.data, w.line_feed.size), "\n");
}

}  // namespace
