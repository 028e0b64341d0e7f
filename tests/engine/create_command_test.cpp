/*
 * Tests of create, done in two layers. read_create_form turns the tokens from
 * command_tokens::split into a create_request (kind, key and value type text, slot-count text,
 * name) and is checked against every form. Then a fixture runs whole create commands through
 * command_dispatcher and reads the result back with kvs. The listing helper reduces a kvs answer
 * to one "skey|count|ctype|ktype|vtype" string, so each case is compared as a single line. Refused
 * creates must leave the container count and the next vkey unchanged.
 */
#include "engine/create_command.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/command_dispatcher.h"
#include "result_reading.h"

namespace orin::db::nosql::nosql_db {
namespace {

using testing::column_name;
using testing::text_cell;
using testing::u64_cell;

// An empty string means the request field is expected to be empty; the fields are only compared
// when accepted is true.
struct form_case {
    std::string command;
    bool accepted;
    container_kind kind;
    std::string key, value, slots, name;
};

TEST(CreateForms, EveryFormOfTheTable) {
    using k = container_kind;
    // Kinds with a single type take the type and an optional name, and their value type reads as
    // "u08". hashtable adds a required slot count before the name, map and multimap take two types
    // and a name, and hashmap takes two types, a slot count and a name. trie takes only an
    // optional key type, with "string" as the default, and no name. The kind word must match
    // exactly in lowercase.
    const form_case cases[] = {
        {"create trie", true, k::trie, "string", "u08", "", ""},
        {"create trie i32", true, k::trie, "i32", "u08", "", ""},
        {"create trie string t", false, k::trie, "", "", "", ""},
        {"create vector i32", true, k::vector, "i32", "u08", "", ""},
        {"create list u64 l", true, k::list, "u64", "u08", "", "l"},
        {"create queue date", true, k::queue, "date", "u08", "", ""},
        {"create heap double h", true, k::heap, "double", "u08", "", "h"},
        {"create deque string", true, k::deque, "string", "u08", "", ""},
        {"create multiset time ms", true, k::multiset, "time", "u08", "", "ms"},
        {"create set i16", true, k::set, "i16", "u08", "", ""},
        {"create stack i08 \"my stack\"", true, k::stack, "i08", "u08", "", "my stack"},
        {"create stack i32 a b", false, k::stack, "", "", "", ""},
        {"create set", false, k::set, "", "", "", ""},
        {"create hashtable i32 100", true, k::hashtable, "i32", "u08", "100", ""},
        {"create hashtable i32 100 ht", true, k::hashtable, "i32", "u08", "100", "ht"},
        {"create hashtable i32", false, k::hashtable, "", "", "", ""},
        {"create map i32 string", true, k::map, "i32", "string", "", ""},
        {"create multimap datetime float mm", true, k::multimap, "datetime", "float", "", "mm"},
        {"create map i32", false, k::map, "", "", "", ""},
        {"create map i32 string m x", false, k::map, "", "", "", ""},
        {"create hashmap u08 string 10", true, k::hashmap, "u08", "string", "10", ""},
        {"create hashmap u08 string 10 hm", true, k::hashmap, "u08", "string", "10", "hm"},
        {"create hashmap u08 string", false, k::hashmap, "", "", "", ""},
        {"create", false, k::map, "", "", "", ""},
        {"create Map i32 string", false, k::map, "", "", "", ""},
        {"create maps i32 string", false, k::map, "", "", "", ""},
        {"create ma i32 string", false, k::map, "", "", "", ""},
    };
    for (const form_case& c : cases) {
        SCOPED_TRACE(c.command);
        command_tokens tokens;
        // Every command splits, so a refusal here can only come from read_create_form.
        ASSERT_TRUE(tokens.split(c.command.data(), c.command.size()));
        create_request request;
        ASSERT_EQ(read_create_form(tokens, request), c.accepted);
        if (!c.accepted) continue;
        EXPECT_EQ(request.kind, c.kind);
        EXPECT_EQ(request.key_type, c.key);
        EXPECT_EQ(request.value_type, c.value);
        EXPECT_EQ(request.slot_count_text, c.slots);
        EXPECT_EQ(request.name, c.name);
    }
}

class Create : public ::testing::Test {
protected:
    bool run(std::string_view command) {
        answer.destroy();
        return command_dispatcher(db, command.data(), command.size(), answer);
    }

    // The kvs row of vkey: {skey, count, ctype, ktype, vtype}.
    std::string listing(std::uint64_t vkey) {
        const std::string command = "kvs " + std::to_string(vkey);
        // A refused kvs returns a marker string instead of touching answer columns that do not
        // exist.
        if (!run(command)) return "no container";
        // Columns 0, 3, 4, 5 and 6 are skey, count, ctype, ktype and vtype; the vkey columns are
        // left out.
        return text_cell(answer[0], 0) + "|" + std::to_string(u64_cell(answer[3], 0)) + "|" +
               text_cell(answer[4], 0) + "|" + text_cell(answer[5], 0) + "|" + text_cell(answer[6], 0);
    }

    database db;
    result_set answer;
};

// Create answers one row in two columns: the vkey as u64 and as lowercase hex text. The first
// create gets 0 and the second gets 1.
TEST_F(Create, AnswersTheVkeyInTwoExactColumns) {
    ASSERT_TRUE(run("create map i32 string"));
    ASSERT_EQ(answer.count, 2u);
    EXPECT_EQ(column_name(answer[0]), "vkey");
    EXPECT_EQ(answer[0].type, orin::desc_of(orin::element_type::u64));
    EXPECT_EQ(column_name(answer[1]), "vkey(hex)");
    EXPECT_EQ(answer[1].type, orin::desc_of(orin::element_type::string));
    ASSERT_EQ(answer[0].row_count(), 1u);
    ASSERT_EQ(answer[1].row_count(), 1u);
    EXPECT_EQ(u64_cell(answer[0], 0), 0u);
    EXPECT_EQ(text_cell(answer[1], 0), "0x0");
    ASSERT_TRUE(run("create map i32 string"));
    EXPECT_EQ(u64_cell(answer[0], 0), 1u);
    EXPECT_EQ(text_cell(answer[1], 0), "0x1");
}

TEST_F(Create, BuildsEveryKindWithItsTypes) {
    struct kind_case {
        std::string command;
        std::string listed;  // skey|count|ctype|ktype|vtype
    };
    // For hashtable and hashmap the count column shows the slot count: "0x10" gives 16, while
    // "12x" is still accepted but lists 0. A double key for hashmap, or a string key for
    // hashtable, creates the refused kind with count 0, and the type spelled "f00" is listed as
    // "float".
    const kind_case cases[] = {
        {"create vector i32", "|0|vector|i32|u08"},
        {"create list u64 l", "l|0|list|u64|u08"},
        {"create deque string", "|0|deque|string|u08"},
        {"create queue date", "|0|queue|date|u08"},
        {"create stack i08", "|0|stack|i08|u08"},
        {"create heap double", "|0|heap|double|u08"},
        {"create set f00", "|0|set|float|u08"},
        {"create multiset time", "|0|multiset|time|u08"},
        {"create map i32 string m", "m|0|map|i32|string"},
        {"create multimap datetime u16", "|0|multimap|datetime|u16"},
        {"create hashtable i32 100 ht", "ht|100|hashtable|i32|u08"},
        {"create hashtable u16 0x10", "|16|hashtable|u16|u08"},
        {"create hashtable i32 12x", "|0|hashtable|i32|u08"},
        {"create hashmap u08 string 10", "|10|hashmap|u08|string"},
        {"create hashmap double string 10", "|0|hashmap_not_allowed|double|string"},
        {"create hashtable string 10", "|0|hashtable_not_allowed|string|u08"},
        {"create trie", "|0|trie|string|u08"},
        {"create trie string", "|0|trie|string|u08"},
    };
    for (const kind_case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(run(c.command));
        const std::uint64_t vkey = u64_cell(answer[0], 0);
        EXPECT_EQ(listing(vkey), c.listed);
    }
}

TEST_F(Create, RefusalsChangeNothing) {
    ASSERT_TRUE(run("create set i32 s1"));
    // Every refusal here returns false, adds no answer columns, and leaves only the first
    // container: a taken name, a misspelled or uppercase type, a wrong token count, a c word that
    // is not "create", or an unknown key type.
    const std::string_view refused[] = {
        "create vector u08 s1",  // the name is taken
        "create set i3",         "create set q32",    "create set I32", "create map i32 x09",
        "create map i32",        "create stack i32 a b", "create trie string t", "c set", "c1234",
        "create hashmap zzz string 10",
    };
    for (std::string_view command : refused) {
        SCOPED_TRACE(std::string(command));
        EXPECT_FALSE(run(command));
        EXPECT_EQ(answer.count, 0u);
        EXPECT_EQ(db.container_count(), 1u);
    }
    // The vkey a refused create would have used is still the next one.
    ASSERT_TRUE(run("create vector u08"));
    EXPECT_EQ(u64_cell(answer[0], 0), 1u);
}

TEST_F(Create, RefusesANameTooLongToAnswerWhole) {
    // A name of 65,536 bytes is refused and creates nothing, while one byte fewer is accepted and
    // named.
    const std::string long_name(65'536, 'n');
    EXPECT_FALSE(run("create set i32 " + long_name));
    EXPECT_EQ(db.container_count(), 0u);
    ASSERT_TRUE(run("create set i32 " + long_name.substr(1)));
    EXPECT_EQ(db.named_count(), 1u);
}

TEST_F(Create, RefusedHashContainersAreRefusedByTheTypedVerbs) {
    // The create itself succeeds and gives the container a name and vkey 0, but every typed verb
    // refuses it, whether it is addressed by vkey or by that name.
    ASSERT_TRUE(run("create hashmap double string 10 h"));
    for (std::string_view command : {"get 0 all", "get \"h\" count", "set 0 eq 1 2", "ins 0 1 a", "del 0 all"}) {
        SCOPED_TRACE(std::string(command));
        EXPECT_FALSE(run(command));
    }
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
