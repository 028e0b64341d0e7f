// The installer's command line: argument joining, the grammar, and the option
// lookups over the parse result, as tables of command lines.
#include "svcsetup/cmdline_parser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "grammar/grammar_compiler.h"
#include "svcsetup/cmdline_grammar_text.h"

namespace orin::svcsetup {
namespace {

// A sentinel placed in the value before each lookup, so a test can tell an untouched output apart
// from an empty value that the parser wrote.
constexpr std::string_view unset = "<unset>";

// argv[0] is a fixed program name, matching what join_arguments receives from a real argv. The
// pointers borrow from args, which must outlive the result.
std::vector<const char*> argv_of(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"vyr_svcsetup"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return argv;
}

std::string joined(const std::vector<std::string>& args) {
    const std::vector<const char*> argv = argv_of(args);
    return join_arguments(static_cast<int>(argv.size()), argv.data());
}

// Counts the top-level rules by probing child_at until it answers null. text_end equal to the end
// of the text shows that the compiler consumed every byte.
TEST(CmdlineGrammarTest, CompilesAllEightRulesOfTheWholeText) {
    const std::string_view text = cmdline_grammar_text();
    EXPECT_EQ(text.size(), 446u);
    orin::grammar::grammar_node* syntax = orin::grammar::compile_grammar(text.data(), text.size());
    ASSERT_NE(syntax, nullptr);
    std::uint64_t rules = 0;
    while (orin::grammar::child_at(syntax, rules) != nullptr) ++rules;
    EXPECT_EQ(rules, 8u);
    EXPECT_EQ(syntax->text_end, text.data() + text.size());
    orin::grammar::free_grammar_node(syntax);
}

// Each argument is preceded by one blank, so an empty list joins to "" and an empty argument
// leaves two blanks in a row. Only arguments holding a blank are wrapped in double quotes, and any
// inner quote is left as it is.
TEST(JoinArgumentsTest, EachArgumentAfterOneBlankAndBlanksQuoted) {
    struct join_case {
        std::vector<std::string> args;
        std::string text;
    };
    const join_case cases[] = {
        {{}, ""},
        {{"-i"}, " -i"},
        {{"-n", "svc"}, " -n svc"},
        {{"-b", "/opt/my tools/srv --x"}, " -b \"/opt/my tools/srv --x\""},
        {{"--name", "", "svc"}, " --name  svc"},
        {{"a\"b c"}, " \"a\"b c\""},
    };
    for (const join_case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(joined(c.args), c.text);
    }
}

// One expected lookup: whether the option is present, and the value cmdline_option_value should
// write for it.
struct lookup {
    std::string name;
    bool present;
    std::optional<std::string> value;  // nullopt: the value stays unset
};

struct parse_case {
    std::vector<std::string> args;
    bool matched;
    std::vector<lookup> lookups;
};

class CmdlineParserTest : public ::testing::Test {
protected:
    void check(const parse_case& c) {
        // The return value of parse is not compared here; matched is checked through result()
        // being non-null instead.
        parser_.parse(joined(c.args));
        EXPECT_EQ(parser_.result() != nullptr, c.matched);
        for (const lookup& l : c.lookups) {
            SCOPED_TRACE(l.name);
            EXPECT_EQ(cmdline_has_option(parser_, l.name), l.present);
            // When the option is absent or has no value, the value is left as the sentinel, which
            // is what an expected nullopt is compared against.
            std::string_view value = unset;
            EXPECT_EQ(cmdline_option_value(parser_, l.name, value), l.present);
            EXPECT_EQ(value, l.value.value_or(std::string(unset)));
        }
    }

    cmdline_parser parser_;
};

// A short option takes the rest of its word as its value, so "-ifoo" gives i = foo and "-install"
// gives i = nstall. "--bin-path x" gives an option bin and an option p valued ath. An empty value
// after = still counts. Only the first word after a name is taken, and for a repeated name the
// lookup answers the first occurrence.
TEST_F(CmdlineParserTest, LongAndShortFormsWithAndWithoutValues) {
    const parse_case cases[] = {
        {{"-i"}, true, {{"i", true, std::nullopt}, {"install", false, std::nullopt}}},
        {{"--i"}, true, {{"i", true, std::nullopt}}},
        {{"--install", "-n", "svc"}, true,
         {{"install", true, std::nullopt}, {"i", false, std::nullopt}, {"n", true, "svc"}}},
        {{"-ifoo"}, true, {{"i", true, "foo"}}},
        {{"-install"}, true, {{"i", true, "nstall"}, {"install", false, std::nullopt}}},
        {{"--bin-path", "x"}, true, {{"bin", true, std::nullopt}, {"p", true, "ath"}}},
        {{"--name=svc"}, true, {{"name", true, "svc"}}},
        {{"--name", "svc"}, true, {{"name", true, "svc"}}},
        {{"-n", "svc"}, true, {{"n", true, "svc"}, {"name", false, std::nullopt}}},
        {{"--name=", "svc"}, true, {{"name", true, ""}}},
        {{"--name", "", "svc"}, true, {{"name", true, ""}}},
        {{"-n", "a", "b"}, true, {{"n", true, "a"}}},
        {{"--name", "a", "-n", "b"}, true, {{"name", true, "a"}, {"n", true, "b"}}},
        {{"-n", "a", "-n", "b"}, true, {{"n", true, "a"}}},
        {{"-i", "-n", "svc", "-"}, true, {{"i", true, std::nullopt}, {"n", true, "svc"}}},
        {{"-u", "-n"}, true, {{"u", true, std::nullopt}, {"n", true, std::nullopt}}},
        {{"--dep", "Tcpip", "--desc", "text"}, true, {{"dep", true, "Tcpip"}, {"desc", true, "text"}}},
        {{"--other", "x"}, true, {{"other", true, "x"}}},
    };
    for (const parse_case& c : cases) {
        SCOPED_TRACE(joined(c.args));
        check(c);
    }
}

// A value that held a blank comes back wrapped in the double quotes that join_arguments added, and
// single quotes are kept too. So "--name=my svc" becomes the value of -i instead of a name option.
TEST_F(CmdlineParserTest, QuotedValuesKeepTheirQuotes) {
    const parse_case cases[] = {
        {{"-b", "/opt/my tools/srv --as_service"}, true,
         {{"b", true, "\"/opt/my tools/srv --as_service\""}}},
        {{"-n", "'a'"}, true, {{"n", true, "'a'"}}},
        {{"-d", "'my svc'"}, true, {{"d", true, "\"'my svc'\""}}},
        {{"-i", "--name=my svc"}, true, {{"i", true, "\"--name=my svc\""}, {"name", false, std::nullopt}}},
    };
    for (const parse_case& c : cases) {
        SCOPED_TRACE(joined(c.args));
        check(c);
    }
}

// parse prints the position where matching failed. A word that is not an option fails at 1, and so
// does the quoted "--name=my svc", since it joins as one quoted word; a lone "-" fails at 2.
TEST_F(CmdlineParserTest, NoMatchReportsWhereItFailedAndFindsNoOption) {
    struct failure_case {
        std::vector<std::string> args;
        int position;
    };
    const failure_case cases[] = {
        {{"foo"}, 1},
        {{"--name=my svc"}, 1},
        {{"-"}, 2},
    };
    for (const failure_case& c : cases) {
        SCOPED_TRACE(joined(c.args));
        ::testing::internal::CaptureStdout();
        // parse reports the failure on standard output, which is captured so that the exact line
        // can be compared.
        EXPECT_FALSE(parser_.parse(joined(c.args)));
        EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                  "error at position: " + std::to_string(c.position) + "\n");
        EXPECT_EQ(parser_.error_position(), c.position);
        EXPECT_EQ(parser_.result(), nullptr);
        EXPECT_FALSE(cmdline_has_option(parser_, "name"));
        std::string_view value = unset;
        EXPECT_FALSE(cmdline_option_value(parser_, "name", value));
        EXPECT_EQ(value, unset);
    }
}

// A failed parse replaces the previous result, so no option of the earlier command line stays
// visible.
TEST_F(CmdlineParserTest, AFailedParseDropsTheResultOfTheOneBefore) {
    ASSERT_TRUE(parser_.parse(joined({"-n", "svc"})));
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(parser_.parse(joined({"foo"})));
    ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(cmdline_has_option(parser_, "n"));
}

TEST_F(CmdlineParserTest, AnOptionTokenHoldsNameEqualsBlanksAndValuesInTextOrder) {
    ASSERT_TRUE(parser_.parse(" --name= svc"));
    orin::linked_list<const orin::grammar::token*> options;
    // Gathers every rule_param_and_value token of the tree; a command line with one option must
    // yield exactly one.
    orin::grammar::collect_tokens_by_kind(token_kind(rule_param_and_value), parser_.result(), options);
    ASSERT_EQ(options.count, 1u);
    const orin::grammar::token* option = options.head->value;
    // The children come in text order: long name, the "=" terminal, the blank, then the value. The
    // blank after "=" therefore belongs to the option token and does not end it.
    ASSERT_EQ(option->child_count(), 4u);
    EXPECT_EQ(option->child(0)->kind, token_kind(rule_long_param_name));
    EXPECT_EQ(option->child(1)->kind, orin::grammar::token_terminal);
    EXPECT_EQ(option->child(2)->kind, token_kind(rule_space));
    EXPECT_EQ(option->child(3)->kind, token_kind(rule_value));
}

}  // namespace
}  // namespace orin::svcsetup
