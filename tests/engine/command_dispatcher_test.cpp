/*
 * Tests for command_dispatcher, run through a fixture that empties its result_set before each
 * command and passes the text with an explicit length. Containers are fake_container objects added
 * with add_fake, so only the dispatcher's own work is checked. That work is choosing the verb by
 * the first letter, listing with kvs, erasing, clearing, reusing vkeys, and refusing bad forms and
 * refused hash kinds. Every refused command must return false and leave the answer with no
 * columns; kvs answers seven columns with one row per listed container.
 */
#include "engine/command_dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/type_desc.h"
#include "fake_container.h"
#include "result_reading.h"

namespace orin::db::nosql::nosql_db {
namespace {

using testing::add_fake;
using testing::column_name;
using testing::fake_container;
using testing::text_cell;
using testing::u64_cell;

class Dispatcher : public ::testing::Test {
protected:
    bool run(std::string_view command) {
        // Emptying the answer first makes count 0 after a refused command prove that this command
        // added nothing, rather than showing columns left from the previous one.
        answer.destroy();
        return command_dispatcher(db, command.data(), command.size(), answer);
    }

    database db;
    result_set answer;
};

TEST_F(Dispatcher, RefusesEmptyTextsAndUnknownFirstLetters) {
    EXPECT_FALSE(command_dispatcher(db, nullptr, 0, answer));
    // The verb is matched case-sensitively on the very first byte, so a leading blank, a digit, an
    // uppercase letter or an unknown letter are all refused.
    const std::string_view refused[] = {"", "x", "Get 0 all", "Kvs", "CLEAR", " kvs", "1"};
    for (std::string_view command : refused) {
        SCOPED_TRACE(std::string(command));
        EXPECT_FALSE(run(command));
        EXPECT_EQ(answer.count, 0u);
    }
}

TEST_F(Dispatcher, TheVerbIsTheFirstLetterOnly) {
    add_fake(db, new fake_container);
    // Any word starting with k lists, so "kangaroo" answers the same seven columns as "kvs".
    for (std::string_view command : {"kvs", "k", "kangaroo"}) {
        SCOPED_TRACE(std::string(command));
        ASSERT_TRUE(run(command));
        EXPECT_EQ(answer.count, 7u);
    }
    // Likewise any e word erases: "exterminate 0" removes the container with vkey 0.
    ASSERT_TRUE(run("exterminate 0"));
    EXPECT_EQ(db.container_count(), 0u);
}

TEST_F(Dispatcher, ClearIsTheExactFiveByteText) {
    add_fake(db, new fake_container, "a");
    // Each of these starts with c but is not exactly the five bytes "clear", so it is taken as a
    // create, fails as a create form, and leaves the one container in place.
    const std::string_view creates[] = {"c1234", "c set", "clear ", "clears", "clea"};
    for (std::string_view command : creates) {
        SCOPED_TRACE(std::string(command));
        EXPECT_FALSE(run(command));
        EXPECT_EQ(db.container_count(), 1u);
    }
    ASSERT_TRUE(run("clear"));
    EXPECT_EQ(answer.count, 0u);
    EXPECT_EQ(db.container_count(), 0u);
    // Clearing also drops the name index, so "a" is no longer found.
    EXPECT_EQ(db.find_name("a", 1), nullptr);
    EXPECT_TRUE(run("clear"));  // clearing an empty database is fine too
}

TEST_F(Dispatcher, KvsOnAnEmptyDatabaseAnswersNoColumns) {
    ASSERT_TRUE(run("kvs"));
    EXPECT_EQ(answer.count, 0u);
    // Bare kvs on an empty database succeeds with no columns, but naming vkey 0 fails because
    // nothing has that key.
    EXPECT_FALSE(run("kvs 0"));
}

// Six containers get vkeys 0 to 5 and 1 to 4 are erased, so kvs lists exactly two rows: vkey 0
// first, then vkey 5.
TEST_F(Dispatcher, KvsListsEveryContainerInVkeyOrderWithSevenColumns) {
    auto* named = new fake_container(container_kind::map, orin::element_type::i32, orin::element_type::string);
    named->payload = "abc";
    add_fake(db, named, "m");
    for (int i = 1; i < 5; ++i) add_fake(db, new fake_container);
    auto* stub = new fake_container(container_kind::hashmap_not_allowed, orin::element_type::float64,
                                    orin::element_type::datetime);
    // add_fake returns the vkey given out; five were added before, so the stub gets 5.
    ASSERT_EQ(add_fake(db, stub), 5u);
    for (int i = 1; i < 5; ++i) ASSERT_TRUE(db.erase_container(i));

    ASSERT_TRUE(run("kvs"));
    ASSERT_EQ(answer.count, 7u);
    struct column_case {
        const char* name;
        orin::element_type type;
    };
    const column_case columns[] = {
        {"skey", orin::element_type::string}, {"vkey", orin::element_type::u64},
        {"vkey(hex)", orin::element_type::string}, {"count", orin::element_type::u64},
        {"ctype", orin::element_type::string}, {"ktype", orin::element_type::string},
        {"vtype", orin::element_type::string},
    };
    for (std::uint64_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(columns[i].name);
        EXPECT_EQ(column_name(answer[i]), columns[i].name);
        EXPECT_EQ(answer[i].type, orin::desc_of(columns[i].type));
        EXPECT_EQ(answer[i].row_count(), 2u);
    }
    EXPECT_EQ(text_cell(answer[0], 0), "m");
    // A container added without a name lists an empty skey.
    EXPECT_EQ(text_cell(answer[0], 1), "");
    EXPECT_EQ(u64_cell(answer[1], 0), 0u);
    EXPECT_EQ(u64_cell(answer[1], 1), 5u);
    // The hex column is lowercase "0x" with no padding: vkey 5 reads "0x5".
    EXPECT_EQ(text_cell(answer[2], 0), "0x0");
    EXPECT_EQ(text_cell(answer[2], 1), "0x5");
    // The test expects a count of 3 for the named container, whose payload is "abc", and 0 for the
    // stub.
    EXPECT_EQ(u64_cell(answer[3], 0), 3u);
    EXPECT_EQ(u64_cell(answer[3], 1), 0u);
    EXPECT_EQ(text_cell(answer[4], 0), "map");
    EXPECT_EQ(text_cell(answer[4], 1), "hashmap_not_allowed");
    EXPECT_EQ(text_cell(answer[5], 0), "i32");
    // float64 is listed under the name "double", not "float64".
    EXPECT_EQ(text_cell(answer[5], 1), "double");
    EXPECT_EQ(text_cell(answer[6], 0), "string");
    EXPECT_EQ(text_cell(answer[6], 1), "datetime");
}

TEST_F(Dispatcher, KvsWithAKeyListsThatContainerOnly) {
    add_fake(db, new fake_container);
    add_fake(db, new fake_container(container_kind::hashtable_not_allowed), "stub");
    struct kvs_case {
        std::string command;
        bool listed;
        std::uint64_t vkey;
    };
    // A key is a number (decimal or 0x hex) or a quoted name; the bare word stub is not taken as a
    // name. An unknown name, a vkey not in use, an extra token or an unclosed quote are refused.
    const kvs_case cases[] = {
        {"kvs 1", true, 1},         {"kvs \"stub\"", true, 1}, {"kvs 0x0", true, 0},
        {"kvs 2", false, 0},        {"kvs stub", false, 0},    {"kvs \"none\"", false, 0},
        {"kvs 1048576", false, 0},  {"kvs 0 1", false, 0},     {"kvs \"open", false, 0},
    };
    for (const kvs_case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_EQ(run(c.command), c.listed);
        if (!c.listed) {
            EXPECT_EQ(answer.count, 0u);
            continue;
        }
        ASSERT_EQ(answer.count, 7u);
        // With a key, every column holds a single row for that container.
        ASSERT_EQ(answer[1].row_count(), 1u);
        EXPECT_EQ(u64_cell(answer[1], 0), c.vkey);
    }
}

TEST_F(Dispatcher, EraseByNameAndByVkeyAnswersTheVkeyAndFreesIt) {
    add_fake(db, new fake_container, "first");
    add_fake(db, new fake_container, "second");
    add_fake(db, new fake_container);

    ASSERT_TRUE(run("erase \"second\""));
    ASSERT_EQ(answer.count, 1u);
    // Erase answers one u64 column named "erase vkey" holding the vkey it freed, here 1 for
    // "second".
    EXPECT_EQ(column_name(answer[0]), "erase vkey");
    EXPECT_EQ(answer[0].type, orin::desc_of(orin::element_type::u64));
    ASSERT_EQ(answer[0].row_count(), 1u);
    EXPECT_EQ(u64_cell(answer[0], 0), 1u);
    EXPECT_EQ(db.find_name("second", 6), nullptr);
    // The freed vkey is gone from kvs as well as from the name index.
    EXPECT_FALSE(run("kvs 1"));

    ASSERT_TRUE(run("erase 0"));
    EXPECT_EQ(u64_cell(answer[0], 0), 0u);
    EXPECT_EQ(db.find_name("first", 5), nullptr);
    EXPECT_EQ(db.named_count(), 0u);

    // The vkey erased last is handed out first.
    EXPECT_EQ(add_fake(db, new fake_container), 0u);
    EXPECT_EQ(add_fake(db, new fake_container), 1u);
    // Vkeys 1 and then 0 were freed, so 0 comes back first and 1 second; vkey 2 is still held by
    // the third container, so the next new key is 3.
    EXPECT_EQ(add_fake(db, new fake_container), 3u);
}

TEST_F(Dispatcher, EraseRefusesOtherFormsAndMissingContainers) {
    add_fake(db, new fake_container, "a");
    // Refused: no key, an extra token, a vkey not in use, a bare word in place of a quoted name,
    // an unknown name, a too-large number, a signed "-0", and hex with a non-digit.
    const std::string_view refused[] = {"erase",   "erase 0 0",     "erase 1",   "erase a",
                                        "erase \"b\"", "erase 1048576", "erase -0", "erase 0x1g"};
    for (std::string_view command : refused) {
        SCOPED_TRACE(std::string(command));
        EXPECT_FALSE(run(command));
        EXPECT_EQ(answer.count, 0u);
    }
    EXPECT_EQ(db.container_count(), 1u);
}

TEST_F(Dispatcher, TypedVerbsRefuseWrongTokenCountsAndMissingContainers) {
    add_fake(db, new fake_container, "m");
    // Each typed verb has its own range of token counts. For instance, get takes more than two
    // tokens but not six, set and del need more than two, and ins needs three or four. A key that
    // names nothing, or a quote left open, is refused before the verb does any work.
    const std::string_view refused[] = {
        "get 0 all 1 2 3", "get 0",  "set 0 all", "set 0",  "ins 0 1 2 3 4", "ins 0",
        "del 0",           "del 0 all 1 2 3",     "get 1 all", "get \"x\" all", "set 9 all 1",
        "ins 1048576 5",   "del \"q\" all",        "get 0 all \"open",
    };
    for (std::string_view command : refused) {
        SCOPED_TRACE(std::string(command));
        EXPECT_FALSE(run(command));
        EXPECT_EQ(answer.count, 0u);
    }
}

// A container of a refused hash kind still shows up in kvs with count 0 and can be erased, but
// get, set, ins and del all refuse it.
TEST_F(Dispatcher, RefusedHashContainersAreListedAndErasedButTakeNoTypedVerb) {
    add_fake(db, new fake_container(container_kind::hashtable_not_allowed, orin::element_type::string,
                                    orin::element_type::u08));
    const std::string_view refused[] = {"get 0 all", "get 0 count", "set 0 min 1", "ins 0 1",
                                        "ins 0 1 2", "del 0 all"};
    for (std::string_view command : refused) {
        SCOPED_TRACE(std::string(command));
        EXPECT_FALSE(run(command));
    }
    ASSERT_TRUE(run("kvs 0"));
    EXPECT_EQ(text_cell(answer[4], 0), "hashtable_not_allowed");
    EXPECT_EQ(u64_cell(answer[3], 0), 0u);
    ASSERT_TRUE(run("erase 0"));
    EXPECT_EQ(db.container_count(), 0u);
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
