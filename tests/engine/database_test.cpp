/*
 * Tests the database's bookkeeping without the command layer. vkeys come from a free list that
 * starts with every vkey in ascending order, and erasing puts a vkey back at its head. Names are
 * indexed once, by exact bytes; find_container reads a token as a name or a number, and clear
 * returns to the initial state. add_fake adds a fake_container, optionally named, and answers its
 * vkey.
 */
#include "engine/database.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/command_tokens.h"
#include "fake_container.h"

namespace orin::db::nosql::nosql_db {
namespace {

using testing::add_fake;
using testing::fake_container;

// Every vkey listed once, ascending from the head.
void expect_initial_free_list(const database& db) {
    const free_vkey_list& free = db.free_keys();
    // The walk starts at the head with one vkey counted and follows next until it answers false;
    // each step must go up by exactly one.
    ASSERT_EQ(free.count(), database::slot_count);
    std::uint64_t vkey = free.head();
    std::uint64_t listed = 1;
    EXPECT_EQ(vkey, 0u);
    for (std::uint64_t next = 0; free.next(vkey, next); vkey = next, ++listed) {
        ASSERT_EQ(next, vkey + 1);
    }
    EXPECT_EQ(listed, database::slot_count);
}

TEST(Database, StartsEmptyWithEveryVkeyFreeInAscendingOrder) {
    database db;
    EXPECT_EQ(db.container_count(), 0u);
    EXPECT_EQ(db.named_count(), 0u);
    expect_initial_free_list(db);
    EXPECT_EQ(db.container_at(0), nullptr);
    EXPECT_EQ(db.container_at(database::slot_count - 1), nullptr);
    EXPECT_EQ(db.container_at(database::slot_count), nullptr);
}

TEST(Database, HandsOutTheLowestVkeyAndReusesTheLastErasedFirst) {
    database db;
    // With a fresh free list the first ten containers take vkeys 0 to 9.
    for (std::uint64_t i = 0; i < 10; ++i) ASSERT_EQ(add_fake(db, new fake_container), i);
    ASSERT_TRUE(db.erase_container(0));
    EXPECT_EQ(add_fake(db, new fake_container), 0u);
    ASSERT_TRUE(db.erase_container(5));
    // 5 then 3 are erased, so 3 is handed out first and 5 second; after that the head is 10, the
    // lowest never used.
    ASSERT_TRUE(db.erase_container(3));
    EXPECT_EQ(add_fake(db, new fake_container), 3u);
    EXPECT_EQ(add_fake(db, new fake_container), 5u);
    EXPECT_EQ(add_fake(db, new fake_container), 10u);
    // Erasing a vkey that holds no container, or one beyond the range, answers false.
    EXPECT_FALSE(db.erase_container(11));
    EXPECT_FALSE(db.erase_container(database::slot_count));
}

TEST(Database, ErasingANamedContainerFreesItsName) {
    database db;
    const std::uint64_t vkey = add_fake(db, new fake_container, "m");
    ASSERT_NE(db.find_name("m", 1), nullptr);
    EXPECT_EQ(db.find_name("m", 1)->vkey, vkey);
    ASSERT_NE(db.name_at(vkey), nullptr);
    ASSERT_TRUE(db.erase_container(vkey));
    EXPECT_EQ(db.find_name("m", 1), nullptr);
    EXPECT_EQ(db.name_at(vkey), nullptr);
    EXPECT_EQ(db.named_count(), 0u);
}

TEST(Database, NameLookupIsWholeTextByteEquality) {
    database db;
    add_fake(db, new fake_container, "abc");
    add_fake(db, new fake_container, std::string("a\0c", 3));
    // A prefix or an extension of a stored name is not found, and the embedded NUL counts as an
    // ordinary byte.
    EXPECT_EQ(db.find_name("ab", 2), nullptr);
    EXPECT_EQ(db.find_name("abcd", 4), nullptr);
    ASSERT_NE(db.find_name("abc", 3), nullptr);
    ASSERT_NE(db.find_name("a\0c", 3), nullptr);
    EXPECT_EQ(db.find_name("a\0c", 3)->vkey, 1u);
    EXPECT_FALSE(db.index_name("abc", 3, 7));  // a name is indexed once
}

TEST(Database, FindContainerReadsQuotedTokensAsNamesAndBareOnesAsVkeys) {
    database db;
    for (int i = 0; i < 8; ++i) add_fake(db, new fake_container);
    // vkeys 0 to 7 are unnamed and vkey 8 is named "7", so the bare and quoted forms of 7 find
    // different containers.
    const std::uint64_t named = add_fake(db, new fake_container, "7");
    struct find_case {
        std::string command;
        bool found;
        std::uint64_t vkey;
    };
    // Bare tokens parse as numbers, a 0x prefix included; 1x5 is no number and 2^64 does not fit
    // in a u64.
    const find_case cases[] = {
        {"k 7", true, 7},
        {"k \"7\"", true, named},
        {"k 0x7", true, 7},
        {"k \"8\"", false, 0},
        {"k 1x5", false, 0},
        {"k \"\"", true, 0},  // an empty quoted token reads as a bare empty token: vkey 0
        {"k 18446744073709551616", false, 0},
    };
    for (const find_case& c : cases) {
        SCOPED_TRACE(c.command);
        command_tokens tokens;
        ASSERT_TRUE(tokens.split(c.command.data(), c.command.size()));
        std::uint64_t vkey = 0;
        EXPECT_EQ(db.find_container(tokens[1], vkey), c.found);
        if (c.found) {
            EXPECT_EQ(vkey, c.vkey);
        }
    }
}

TEST(Database, ClearReturnsToTheInitialState) {
    database db;
    add_fake(db, new fake_container, "a");
    add_fake(db, new fake_container);
    add_fake(db, new fake_container, "b");
    ASSERT_TRUE(db.erase_container(1));
    db.clear();
    EXPECT_EQ(db.container_count(), 0u);
    EXPECT_EQ(db.named_count(), 0u);
    EXPECT_EQ(db.find_name("a", 1), nullptr);
    EXPECT_EQ(db.container_at(0), nullptr);
    EXPECT_EQ(db.container_at(2), nullptr);
    expect_initial_free_list(db);
}

TEST(Database, MoveFreeToFrontSelectsTheNextVkeyAndRefusesUsedOnes) {
    database db;
    add_fake(db, new fake_container);
    EXPECT_FALSE(db.move_free_to_front(0));  // in use
    EXPECT_FALSE(db.move_free_to_front(database::slot_count));
    ASSERT_TRUE(db.move_free_to_front(9));
    EXPECT_EQ(add_fake(db, new fake_container), 9u);
    ASSERT_TRUE(db.move_free_to_front(database::slot_count - 1));
    EXPECT_EQ(add_fake(db, new fake_container), database::slot_count - 1);
    // With the moved vkeys used up, handing out resumes at 1, the lowest vkey still free.
    EXPECT_EQ(add_fake(db, new fake_container), 1u);
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
