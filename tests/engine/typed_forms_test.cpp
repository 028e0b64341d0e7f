/*
 * Checks that each typed verb's form reader picks the operation word and its arguments out of a
 * tokenized command, or refuses it. Each case's text is split by command_tokens and read into a
 * fresh verb_args; when the case is accepted, the op, a1, a2 and value texts are compared with the
 * expected ones.
 */
#include "engine/typed_verbs.h"

#include <gtest/gtest.h>

#include <string>

namespace orin::db::nosql::nosql_db {
namespace {

using form_reader = bool (*)(const command_tokens&, verb_args&);

// One command and its expected outcome; the four expected texts are compared only when accepted is
// true.
struct form_case {
    std::string command;
    bool accepted;
    // Expected texts of op, a1, a2, value ("" when absent).
    std::string op, a1, a2, value;
};

// This dereferences the token, so each verb_args field compared below must point to a token even
// where the case expects an empty text.
std::string text_of(const command_token* token) { return std::string(token_view(*token)); }

void check_forms(form_reader read, const form_case* cases, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const form_case& c = cases[i];
        SCOPED_TRACE(c.command);
        command_tokens tokens;
        // ASSERT returns from check_forms, so a failed split also skips every later case in the
        // array.
        ASSERT_TRUE(tokens.split(c.command.data(), c.command.size()));
        verb_args args;
        // A wrong accept or refuse verdict likewise stops the loop; for a refused command no field
        // is checked.
        ASSERT_EQ(read(tokens, args), c.accepted);
        if (!c.accepted) continue;
        EXPECT_EQ(text_of(args.op), c.op);
        EXPECT_EQ(text_of(args.a1), c.a1);
        EXPECT_EQ(text_of(args.a2), c.a2);
        EXPECT_EQ(text_of(args.value), c.value);
    }
}

TEST(TypedForms, Get) {
    const form_case cases[] = {
        {"get m all", true, "all", "", "", ""},
        {"get m nth 3", true, "nth", "3", "", ""},
        {"get m range 1 5", true, "range", "1", "5", ""},
        {"get m", false, "", "", "", ""},
        {"get m range 1 5 6", false, "", "", "", ""},
    };
    check_forms(read_get_form, cases, std::size(cases));
}

// In each accepted case the value is the final token, whatever the operation word before it takes.
TEST(TypedForms, SetTakesTheLastTokenAsItsValue) {
    const form_case cases[] = {
        {"set m all 9", true, "all", "", "", "9"},
        {"set m nth 3 9", true, "nth", "3", "", "9"},
        {"set m range 1 5 9", true, "range", "1", "5", "9"},
        {"set m all", false, "", "", "", ""},
    };
    check_forms(read_set_form, cases, std::size(cases));
}

// A bare first, last or other word starting with f or l becomes op, while the same words quoted
// become a1; with a single argument the key lands in a2 and a1 stays empty.
TEST(TypedForms, InsTellsOperationWordsFromKeys) {
    const form_case cases[] = {
        {"ins m 7", true, "", "", "7", ""},
        {"ins m 3 7", true, "", "3", "7", ""},
        {"ins m first 5", true, "first", "", "5", ""},
        {"ins m last 5", true, "last", "", "5", ""},
        {"ins m fx 5", true, "fx", "", "5", ""},  // any bare word beginning with f or l
        {"ins m \"first\" 5", true, "", "first", "5", ""},
        {"ins m \"last\" 5", true, "", "last", "5", ""},
        {"ins m nth 2 9", true, "nth", "2", "9", ""},
        {"ins m val 2 9", true, "val", "2", "9", ""},
        {"ins m", false, "", "", "", ""},
        {"ins m nth 2 9 1", false, "", "", "", ""},
    };
    check_forms(read_ins_form, cases, std::size(cases));
}

TEST(TypedForms, Del) {
    const form_case cases[] = {
        {"del m all", true, "all", "", "", ""},
        {"del m eq 4", true, "eq", "4", "", ""},
        {"del m range 2 4", true, "range", "2", "4", ""},
        {"del m", false, "", "", "", ""},
        {"del m range 2 4 5", false, "", "", "", ""},
    };
    check_forms(read_del_form, cases, std::size(cases));
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
