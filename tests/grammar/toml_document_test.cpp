// TOML documents: keys, tables, arrays of tables written both ways, inline
// tables, the messages of inconsistent documents, texts that are no TOML,
// nesting limits, and the server's own configuration shape.
#include <gtest/gtest.h>

#include <string>

#include "grammar/grammar_matcher.h"
#include "toml_test_support.h"

namespace {

using vyr_test::mask_addresses;
using vyr_test::read_toml;

// One document text with its expected outcome: whether the reader built a document, the document's
// rendering, and standard output after table addresses are masked.
struct document_case {
    const char* text;
    bool read;
    const char* document;  // rendering when read
    const char* printed;   // output with addresses masked
};

// Every row is expected to match the grammar; read is false where building the document fails
// afterwards. For example, "a = 1\na.b = 2\n" matches, but a already holds an integer when the
// dotted key needs it as a table, so the build fails with a message about key a. Messages carry
// the address of the table concerned, compared here as 0xADDR. Successful reads can also print:
// each new array of tables prints an insert line.
const document_case document_cases[] = {
    {"a = 1\nb = 2\n", true, "{a=i:1, b=i:2}", ""},
    {"a = 1", true, "{a=i:1}", ""},
    {"a = 1 b = 2\n", true, "{a=i:1, b=i:2}", ""},
    {"# settings\n\n a = 1 # one\n\tb=2\r\n", true, "{a=i:1, b=i:2}", ""},
    // Dotted and quoted keys.
    {"a.b.c = 1\na . d = 2\n", true, "{a={b={c=i:1}, d=i:2}}", ""},
    {"\"a.b\" = 1\n'x y'.z = 2\n\"\\u0041\" = 3\n", true, "{a.b=i:1, x y={z=i:2}, A=i:3}", ""},
    {"a = 1\na.b = 2\n", false, "", "table@0xADDR repeat with key a\n"},
    // Repeated top-level keys fail without a message.
    {"a = 1\na = 2\n", false, "", ""},
    // Table sections: a repeated header continues the same table.
    {"[server]\nport = 55554\n", true, "{server={port=i:55554}}", ""},
    {"[a]\nx = 1\n[b]\ny = 2\n[a]\nz = 3\n", true, "{a={x=i:1, z=i:3}, b={y=i:2}}", ""},
    {"[ a . b ] # c\nx = 1\n", true, "{a={b={x=i:1}}}", ""},
    {"[a]\nx = 1\n[a]\nx = 2\n", false, "", "table@0xADDR repeat key x\n"},
    {"[a]\nx = 1\nx = 2\n", false, "", "table@0xADDR repeat key x\n"},
    {"a = 1\n[a.b]\n", false, "", "table@0xADDR repeat with: a.b\n"},
    // A header on the last line without a line break is lost.
    {"a = 1\n[b]", true, "{a=i:1}", ""},
    // Arrays of tables.
    {"[[users.users_list]]\nname = \"x\"\n", false, "",
     "table/tab_array@0xADDR is missed with key users\n"},
    {"[users]\n[[users.users_list]]\nname = \"a\"\n[[users.users_list]]\nname = \"b\"\n", true,
     "{users={users_list=[[{name=s:a}, {name=s:b}]]}}",
     "table_array@0xADDR insert tab_array users_list, pointer is: 0xADDR\n"},
    {"[[a]]\nx = 1\n[[a.b]]\ny = 2\n", true, "{a=[[{x=i:1, b=[[{y=i:2}]]}]]}",
     "table_array@0xADDR insert tab_array a, pointer is: 0xADDR\n"
     "table_array@0xADDR insert tab_array b, pointer is: 0xADDR\n"},
    {"[[a]]\nx = 1\n[[a]]\nx = 2\n[a]\ny = 3\n", true, "{a=[[{x=i:1}, {x=i:2, y=i:3}]]}",
     "table_array@0xADDR insert tab_array a, pointer is: 0xADDR\n"},
    {"[a]\n[[a]]\n", false, "", "table_array@0xADDR is conflict as table with key a\n"},
    {"a = 1\n[[a.b]]\n", false, "", "table@0xADDR repeat with key a\n"},
    {"[[a]]\nx = 1\nx = 2\n", false, "",
     "table_array@0xADDR insert tab_array a, pointer is: 0xADDR\n"
     "table@0xADDR repeat key x\n"},
    // Inline tables: pairs of nested tables stay in them.
    {"x = {p = {q = 1}, q = 2}\n", true, "{x={p={q=i:1}, q=i:2}}", ""},
    {"x = {a.b = 1, a.c = 2}\n", true, "{x={a={b=i:1, c=i:2}}}", ""},
    {"x = {}\n", true, "{x={}}", ""},
    {"x = {a = 1, a = 2}\n", false, "", "table@0xADDR repeat key a\n"},
    {"x = [{a = 1}, {a = 1, a = 2}]\n", false, "", "table@0xADDR repeat key a\n"},
};

// matched is asserted for every row, so these cases exercise document building rather than the
// grammar. Printed output is compared even when the read succeeds.
TEST(TomlDocument, BuildsTablesAndReportsInconsistencies) {
    for (const document_case& c : document_cases) {
        SCOPED_TRACE(std::string("text: ") + c.text);
        const vyr_test::toml_outcome outcome = read_toml(c.text);
        EXPECT_TRUE(outcome.matched);
        EXPECT_EQ(outcome.read, c.read);
        if (c.read) {
            EXPECT_EQ(outcome.document, c.document);
        }
        EXPECT_EQ(mask_addresses(outcome.printed), c.printed);
    }
}

// Checks the unmasked form of the address: "0x" then at least eight lowercase hex digits, the same
// pattern mask_addresses replaces.
TEST(TomlDocument, MessagesNameTheTableConcerned) {
    // The section table's address is printed with at least eight hex digits.
    const vyr_test::toml_outcome outcome = read_toml("[server]\nport = 1\nport = 2\n");
    EXPECT_TRUE(testing::internal::RE::FullMatch(outcome.printed,
                                                 "table@0x[0-9a-f]{8,} repeat key port\n"))
        << outcome.printed;
}

// A text the grammar rejects, with the furthest failure offset the parser reports for it.
struct not_toml_case {
    const char* text;
    std::int64_t error_offset;
};

// The offset is the furthest position reached. An empty text fails at 0, and a text holding only a
// comment fails at 17, its full length. In "a = \"\\q\"" the failure is at 6, the escape letter.
// An unclosed string fails at 10, the end of its text. The bad month inside the array fails at 10,
// the month's first digit, matching the date callback's offset of 5 for "2023-13-01".
const not_toml_case not_toml_cases[] = {
    {"", 0},
    {"# only a comment\n", 17},
    {"= 1\n", 0},
    {"a = \"\\q\"\n", 6},
    {"a = \"open\n", 10},
    {"a = [2023-13-01]\n", 10},
};

TEST(TomlDocument, TextsThatAreNoTomlReportTheFurthestFailure) {
    for (const not_toml_case& c : not_toml_cases) {
        SCOPED_TRACE(std::string("text: ") + c.text);
        const vyr_test::toml_outcome outcome = read_toml(c.text);
        EXPECT_FALSE(outcome.matched);
        EXPECT_FALSE(outcome.read);
        EXPECT_EQ(outcome.error_offset, c.error_offset);
    }
}

// Deep arrays and inline tables must be refused by a nesting cap rather than by running out of
// stack. 100 levels of arrays and 80 of inline tables still read, while 100,000 levels of either
// fail to match.
TEST(TomlDocument, NestingIsCappedWithoutExhaustingTheStack) {
    auto arrays = [](int levels) {
        return "a = " + std::string(levels, '[') + std::string(levels, ']') + "\n";
    };
    auto inline_tables = [](int levels) {
        std::string text = "a = ";
        for (int i = 0; i < levels; ++i) text += "{b = ";
        text += "1";
        for (int i = 0; i < levels; ++i) text += "}";
        return text + "\n";
    };
    EXPECT_TRUE(read_toml(arrays(100)).read);
    EXPECT_TRUE(read_toml(inline_tables(80)).read);

    // The failure offset lies past 100, so the outer levels are accepted before the cap stops the
    // match.
    const vyr_test::toml_outcome deep = read_toml(arrays(100000));
    EXPECT_FALSE(deep.matched);
    EXPECT_GT(deep.error_offset, 100);
    EXPECT_FALSE(read_toml(inline_tables(100000)).matched);

    // Dotted keys nest tables without any recursion in the reader: building
    // and freeing a document 100,001 tables deep.
    std::string dotted = "a";
    for (int i = 0; i < 100000; ++i) dotted += ".a";
    dotted += " = 1\n";
    // A parser is used directly here, so the chain of tables can be walked without rendering it.
    orin::toml::toml_parser parser;
    ASSERT_TRUE(parser.read(dotted.data(), dotted.size()));
    const orin::toml::toml_table* table = parser.document();
    int depth = 0;
    // Follows key a down the chain while its value is a table. The 100,000 tables below the root
    // give a depth of 100000, and the innermost table's a must hold the integer.
    while (const auto* inner = orin::toml::toml_as_table(orin::toml::toml_table_get(table, "a"))) {
        table = inner;
        ++depth;
    }
    EXPECT_EQ(depth, 100000);
    EXPECT_NE(orin::toml::toml_as_integer(orin::toml::toml_table_get(table, "a")), nullptr);
}

// The configuration file of the server: [server] port and [users] with
// users_list entries of name and password, as arrays of tables or as an
// array of inline tables.
TEST(TomlDocument, ServerConfigurationShape) {
    // Both texts must give the same document. users_list, whether written as arrays of tables or
    // as an array of inline tables, becomes a list of two tables.
    const char* const texts[] = {
        "# server settings\n"
        "[server]\n"
        "port = 55554\n"
        "\n"
        "[users]\n"
        "[[users.users_list]]\n"
        "name = \"admin\"\n"
        "password = \"0123456789ABCDEF0123456789ABCDEF\"\n"
        "[[users.users_list]]\n"
        "name = \"guest\"\n"
        "password = \"FEDCBA9876543210FEDCBA9876543210\"\n",

        "[server]\n"
        "port = 55554\n"
        "[users]\n"
        "users_list = [\n"
        "  {name = \"admin\", password = \"0123456789ABCDEF0123456789ABCDEF\"},\n"
        "  {name = \"guest\", password = \"FEDCBA9876543210FEDCBA9876543210\"},\n"
        "]\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        orin::toml::toml_parser parser;
        const std::string copy = text;
        // The capture swallows the insert message that the array-of-tables form prints.
        testing::internal::CaptureStdout();
        ASSERT_TRUE(parser.read(copy.data(), copy.size()));
        testing::internal::GetCapturedStdout();
        using namespace orin::toml;
        const toml_table* server = toml_as_table(toml_table_get(parser.document(), "server"));
        ASSERT_NE(server, nullptr);
        const std::int64_t* port = toml_as_integer(toml_table_get(server, "port"));
        ASSERT_NE(port, nullptr);
        EXPECT_EQ(*port, 55554);
        const toml_table* users = toml_as_table(toml_table_get(parser.document(), "users"));
        ASSERT_NE(users, nullptr);
        const toml_value_list* list = toml_as_list(toml_table_get(users, "users_list"));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->size, 2u);
        const char* const names[] = {"admin", "guest"};
        const char* const digests[] = {"0123456789ABCDEF0123456789ABCDEF",
                                       "FEDCBA9876543210FEDCBA9876543210"};
        // Entries keep the order of the text: admin first, then guest.
        for (std::uint64_t i = 0; i < list->size; ++i) {
            const toml_table* entry = toml_as_table(list->data[i]);
            ASSERT_NE(entry, nullptr);
            const orin::xstr* name = toml_as_string(toml_table_get(entry, "name"));
            const orin::xstr* password = toml_as_string(toml_table_get(entry, "password"));
            ASSERT_NE(name, nullptr);
            ASSERT_NE(password, nullptr);
            EXPECT_EQ(std::string(name->data, name->size), names[i]);
            EXPECT_EQ(std::string(password->data, password->size), digests[i]);
        }
        // A missing key gives null from the lookup, and toml_as_integer on that result is expected
        // to give null as well.
        EXPECT_EQ(toml_table_get(parser.document(), "missing"), nullptr);
        EXPECT_EQ(toml_as_integer(toml_table_get(server, "missing")), nullptr);
    }
}

// A failed read leaves no document, and the same parser object must then read a second text
// successfully.
TEST(TomlDocument, AParserReadsAgainAfterAFailure) {
    orin::toml::toml_parser parser;
    const std::string bad = "= 1\n";
    EXPECT_FALSE(parser.read(bad.data(), bad.size()));
    EXPECT_EQ(parser.document(), nullptr);
    const std::string good = "a = 1\n";
    EXPECT_TRUE(parser.read(good.data(), good.size()));
    EXPECT_NE(orin::toml::toml_table_get(parser.document(), "a"), nullptr);
}

}  // namespace
