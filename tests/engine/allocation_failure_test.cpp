// Running out of memory inside a command: for each command below, every
// allocation it makes is in turn made to fail (with every later one), and
// after each failed run the command must have answered false with no
// columns, and the database must be exactly as before: the same file bytes
// (every container's contents, names and vkeys), the same kvs listing and
// the same next vkey. The loop ends when the command runs through without a
// failure; it must then have succeeded.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/result_set.h"
#include "engine/command_dispatcher.h"
#include "engine/database.h"
#include "engine/database_file.h"
#include "tests/engine/answer_text.h"
#include "tests/engine/temp_dir.h"
#include "tests/support/allocation_steps.h"

namespace orin::db::nosql::nosql_db {
namespace {

using testing::column_texts;
using testing::scoped_temp_dir;

// One container of every kind at vkeys 0 to 12, named after it, holding strings where the
// kind takes them so that changes allocate.
constexpr std::string_view filling[] = {
    "create map string string \"map\"",
    "ins \"map\" apple red",
    "ins \"map\" banana yellow",
    "ins \"map\" cherry \"dark red\"",
    "create multimap i32 string \"multimap\"",
    "ins \"multimap\" 1 one",
    "ins \"multimap\" 1 uno",
    "ins \"multimap\" 2 two",
    "create set string \"set\"",
    "ins \"set\" alpha",
    "ins \"set\" beta",
    "ins \"set\" gamma",
    "create multiset string \"multiset\"",
    "ins \"multiset\" alpha",
    "ins \"multiset\" alpha",
    "ins \"multiset\" omega",
    "create vector string \"vector\"",
    "ins \"vector\" last first_one",
    "ins \"vector\" last second_one",
    "ins \"vector\" last third_one",
    "create list string \"list\"",
    "ins \"list\" last x1",
    "ins \"list\" last x2",
    "create deque string \"deque\"",
    "ins \"deque\" last d1",
    "ins \"deque\" first d0",
    "create queue string \"queue\"",
    "ins \"queue\" last q1",
    "ins \"queue\" last q2",
    "create stack string \"stack\"",
    "ins \"stack\" last s1",
    "ins \"stack\" last s2",
    "create heap i64 \"heap\"",
    "ins \"heap\" 5",
    "ins \"heap\" -3",
    "create hashmap u16 string 64 \"hashmap\"",
    "ins \"hashmap\" 3 three",
    "ins \"hashmap\" 9 nine",
    "create hashtable u16 64 \"hashtable\"",
    "ins \"hashtable\" 32",
    "ins \"hashtable\" 7",
    "create trie",  // a trie takes no name: it is vkey 12
    "ins 12 word",
    "ins 12 words",
};

struct failing_case {
    std::string_view command;
    bool changes;          // a successful run changes the database
    bool allocates = true;  // false: the command needs no memory at all
};

// Commands that change a container.
constexpr failing_case container_changes[] = {
    {"ins \"map\" date brown", true},
    {"ins \"multimap\" 1 eins", true},
    {"ins \"set\" delta", true},
    {"ins \"multiset\" alpha", true},
    {"ins \"vector\" last fourth_one", true},
    {"ins \"vector\" first zeroth", true},
    {"ins \"vector\" nth 1 inserted", true},
    {"ins \"list\" first x0", true},
    {"ins \"list\" nth 1 x15", true},
    {"ins \"deque\" first dm", true},
    {"ins \"queue\" last q3", true},
    {"ins \"stack\" last s3", true},
    {"ins \"heap\" -9", true},
    {"ins \"hashmap\" 4 four", true},
    {"ins \"hashtable\" 8", true},
    {"ins 12 wordy", true},
    {"set \"map\" value apple green", true},
    {"set \"map\" eq banana blueberry", true},
    {"set \"map\" max zucchini", true},
    {"set \"map\" min aardvark", true},
    {"set \"multimap\" value 2 zwei", true},
    // Changing a fixed-size key needs no memory (a tree relinks its node,
    // the others write in place), and a name without escapes is read where
    // it stands: nothing to make fail.
    {"set \"multimap\" eq 1 3", true, false},
    {"set \"multimap\" max 0", true, false},
    {"set \"hashmap\" value 3 drei", true},
    {"set \"hashmap\" eq 3 5", true, false},
    {"set \"hashtable\" eq 7 9", true, false},
    {"set \"set\" eq beta bravo", true},
    {"set \"multiset\" eq alpha aleph", true},
    {"set \"vector\" nth 1 replaced", true},
    {"set \"vector\" all same", true},
    {"set \"vector\" range 1 2 ranged", true},
    {"set \"list\" first y1", true},
    {"set \"deque\" last dz", true},
    {"set \"heap\" min 1", true, false},
    {"del \"map\" eq banana", true},
    {"del \"set\" eq alpha", true},
};

// Commands that change the registry of containers, and reads.
constexpr failing_case registry_and_reads[] = {
    {"create map string string \"new map\"", true},
    {"create multimap i64 string", true},
    {"create vector string \"new vector\"", true},
    {"create list datetime", true},
    {"create trie", true},
    {"create hashmap i16 string 300 \"new hashmap\"", true},
    {"create hashtable u08 256", true},
    {"erase \"list\"", true},
    {"get \"map\" all", false},
    {"get \"multimap\" all", false},
    {"get \"vector\" all", false},
    {"get \"hashmap\" all", false},
    {"kvs", false},
};

// What a failed command must leave as it found: contents, names, vkeys,
// the listing and which vkey a create takes next.
struct database_state {
    std::string file;
    std::vector<std::vector<std::string>> listing;
    std::uint64_t next_vkey = 0;

    bool operator==(const database_state&) const = default;
};

class AllocationFailure : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::string_view command : filling) ASSERT_TRUE(run(command)) << command;
    }

    bool run(std::string_view command) {
        result_set answer;
        const bool done = command_dispatcher(db, command.data(), command.size(), answer);
        answer.destroy();
        return done;
    }

    database_state state() {
        database_state out;
        put_database_file(db, out.file);
        result_set answer;
        EXPECT_TRUE(command_dispatcher(db, "kvs", 3, answer));
        for (std::uint64_t column = 0; column < answer.count; ++column) {
            out.listing.push_back(column_texts(answer, column));
        }
        answer.destroy();
        EXPECT_TRUE(db.peek_free_vkey(out.next_vkey));
        return out;
    }

    // Fails the command at each of its allocations in turn; answers how many
    // allocations it made when it finally ran through.
    std::uint64_t fail_at_every_allocation(std::string_view command, bool changes) {
        return vyr_test::fail_at_every_allocation(
            [&](result_set& answer) { return command_dispatcher(db, command.data(), command.size(), answer); },
            [this] { return state(); }, changes);
    }

    // Each command starts from the filled database.
    template <std::size_t n>
    void run_each(const failing_case (&cases)[n]) {
        for (const failing_case& c : cases) {
            SCOPED_TRACE(std::string(c.command));
            ASSERT_TRUE(run("clear"));
            for (std::string_view command : filling) ASSERT_TRUE(run(command)) << command;
            const std::uint64_t allocations = fail_at_every_allocation(c.command, c.changes);
            if (c.allocates) {
                EXPECT_GT(allocations, 0u);
            } else {
                EXPECT_EQ(allocations, 0u);
            }
        }
    }

    scoped_temp_dir dir;
    database db;
};

TEST_F(AllocationFailure, ChangesInsideContainersAreAllOrNothing) { run_each(container_changes); }

TEST_F(AllocationFailure, CreateEraseAndReadsAreAllOrNothing) { run_each(registry_and_reads); }

// The restored file differs from the database it replaces, so a restore
// that went through half-way would show.
TEST_F(AllocationFailure, RestoreIsAllOrNothing) {
    ASSERT_TRUE(run("backup whole.db"));
    ASSERT_TRUE(run("erase \"map\""));
    ASSERT_TRUE(run("create set i32 \"other\""));
    ASSERT_TRUE(run("ins \"vector\" last extra"));
    EXPECT_GT(fail_at_every_allocation("restore whole.db", true), 0u);
    std::string restored;
    put_database_file(db, restored);
    EXPECT_TRUE(restored == testing::read_file("whole.db"));
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
