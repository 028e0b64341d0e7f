// Running out of memory inside a binary engine command: for each record
// below, every allocation it makes is in turn made to fail (with every later
// one), and after each failed run the record must have answered false with
// no columns and the database must be exactly as before: the same file
// bytes, the same kvs listing and the same next vkey. The loop ends when the
// record runs through without a failure; it must then have succeeded.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "binengine/bin_database_file.h"
#include "tests/binengine/bin_test_util.h"
#include "tests/engine/temp_dir.h"
#include "tests/support/allocation_steps.h"

namespace binengine_test {
namespace {

using orin::db::nosql::nosql_db::testing::read_file;
using orin::db::nosql::nosql_db::testing::scoped_temp_dir;

// A container of every kind at vkeys 0 to 12, holding strings where the
// kind takes them so that changes allocate.
void fill(bin_database& db) {
    const std::string creates[] = {
        create_record(contype::map, type_code::string, type_code::string),
        create_record(contype::multimap, type_code::i32, type_code::string),
        create_record(contype::set, type_code::string),
        create_record(contype::multiset, type_code::string),
        create_record(contype::vector, type_code::string),
        create_record(contype::list, type_code::string),
        create_record(contype::deque, type_code::string),
        create_record(contype::queue, type_code::string),
        create_record(contype::stack, type_code::string),
        create_record(contype::heap, type_code::i64),
        create_record(contype::hashmap, type_code::u16, type_code::string, 64),
        create_record(contype::hashtable, type_code::u16, type_code::u08, 64),
        create_record(contype::trie, type_code::string),
    };
    for (const std::string& create : creates) ASSERT_TRUE(run(db, create));
    for (const char* line :
         {"ins 0 apple red", "ins 0 banana yellow", "ins 1 1 one", "ins 1 1 uno", "ins 2 alpha", "ins 2 beta",
          "ins 3 alpha", "ins 3 alpha", "ins 3 omega", "ins 4 last one", "ins 4 last two", "ins 5 last x1",
          "ins 6 last d1", "ins 7 last q1", "ins 8 last s1", "ins 9 5", "ins 9 -3", "ins 10 3 three", "ins 11 32",
          "ins 12 word"}) {
        ASSERT_EQ(say(db, line), "-") << line;
    }
}

// Lines that change a container or the registry, then reads.
constexpr const char* changes[] = {
    "ins 0 date brown",   "ins 1 1 eins",        "ins 2 delta",        "ins 3 alpha",       "ins 4 last three",
    "ins 4 first zero",   "ins 4 nth 1 x",       "ins 5 first x0",     "ins 6 first dm",    "ins 7 last q2",
    "ins 8 last s2",      "ins 9 -9",            "ins 10 4 four",      "ins 11 8",          "ins 12 wordy",
    "set 0 value apple green", "set 0 eq apple avocado", "set 2 eq beta bravo", "set 3 eq omega aleph",
    "set 4 nth 1 replaced", "set 4 all same",     "set 10 value 3 drei", "set 10 eq 3 5",    "set 9 min 1",
    "del 0 eq banana",    "del 2 eq alpha",      "del 3 max_k 2",
};
constexpr const char* registry_and_reads[] = {
    "erase 5", "get 0 all", "get 4 all", "get 1 value 1", "get 12 all", "kvs",
};

struct database_state {
    std::string file;
    std::string listing;
    std::uint64_t next_vkey = 0;

    bool operator==(const database_state&) const = default;
};

class bin_allocation_failure : public ::testing::Test {
protected:
    void SetUp() override { fill(db); }

    database_state state() {
        database_state out;
        orin::db::nosql::put_bin_database_file(db, out.file);
        out.listing = get_text(db, kvs_record());
        out.next_vkey = db.containers().free_keys().head();
        return out;
    }

    // Fails the record at each of its allocations in turn (a record that
    // allocates nothing runs through at once); answers how many allocations
    // it made when it finally ran through.
    std::uint64_t fail_at_every_allocation(const std::string& record, bool changes_database) {
        return vyr_test::fail_at_every_allocation(
            [&](orin::result_set& answer) {
                return orin::db::nosql::run_binary_command(db, reinterpret_cast<const std::uint8_t*>(record.data()),
                                                           record.size(), answer);
            },
            [this] { return state(); }, changes_database);
    }

    void run_each(std::initializer_list<std::string> records, bool changes_database) {
        for (const std::string& record : records) {
            ASSERT_TRUE(run(db, clear_record()));
            fill(db);
            fail_at_every_allocation(record, changes_database);
        }
    }

    scoped_temp_dir dir;
    bin_database db;
};

TEST_F(bin_allocation_failure, changes_are_all_or_nothing) {
    for (const char* line : changes) {
        SCOPED_TRACE(line);
        const std::string record = word_record(db, line);
        run_each({record}, true);
    }
}

TEST_F(bin_allocation_failure, creates_and_reads_are_all_or_nothing) {
    run_each({create_record(contype::map, type_code::string, type_code::string),
              create_record(contype::multiset, type_code::datetime),
              create_record(contype::hashmap, type_code::i16, type_code::string, 300),
              create_record(contype::trie, type_code::i32)},
             true);
    for (const char* line : registry_and_reads) {
        SCOPED_TRACE(line);
        run_each({word_record(db, line)}, std::string_view(line) == "erase 5");
    }
}

// The restored file differs from the database it replaces, so a restore
// that went through half-way would show.
TEST_F(bin_allocation_failure, restore_is_all_or_nothing) {
    std::string backup;
    ASSERT_TRUE(orin::db::nosql::encode_backup("whole.db", false, backup));
    ASSERT_TRUE(run(db, backup));
    ASSERT_TRUE(run(db, erase_record(0)));
    ASSERT_EQ(say(db, "ins 4 last extra"), "-");
    std::string restore;
    ASSERT_TRUE(orin::db::nosql::encode_restore("whole.db", false, restore));
    EXPECT_GT(fail_at_every_allocation(restore, true), 0u);
    std::string restored;
    orin::db::nosql::put_bin_database_file(db, restored);
    EXPECT_EQ(restored, read_file("whole.db"));
}

}  // namespace
}  // namespace binengine_test
