// The operations of the heap, map, multimap, hash and trie kinds through
// whole records: every row of their kind tables, with the answers the binary
// engine gives (a map's or multimap's listing and a multimap's eq answer
// whether they found anything; a hash kind's count is its slot count).
#include <gtest/gtest.h>

#include <string>

#include "tests/binengine/bin_test_util.h"

namespace binengine_test {
namespace {

TEST(heap_ops, every_row_of_the_heap) {
    // As the expected listings show, each row starts from the three setup inserts. The third
    // column is the listing after the row's operation, and a refused operation leaves the setup
    // listing. The listing is the heap's array order: inserting 0.5 after 1.25,3.5,2 sifts it past
    // 3.5 and then 1.25, giving 0.5,1.25,2,3.5. Set min 5 puts 5 at the root and sifts it below 2,
    // giving 2,3.5,5.
    run_cases(create_record(contype::heap, type_code::float64), {"ins 0 3.5", "ins 0 1.25", "ins 0 2"},
              {
                  {"get 0 all", "double[1.25,3.5,2]"},
                  {"get 0 min", "double[1.25]"},
                  {"get 0 count", "u64[3]"},
                  {"get 0 eq 2", "false"},
                  {"get 0 max", "false"},
                  {"set 0 min 5", "-", "double[2,3.5,5]"},
                  {"set 0 eq 2 4", "false", "double[1.25,3.5,2]"},
                  {"del 0 min", "-", "double[2,3.5]"},
                  {"del 0 eq 2", "false", "double[1.25,3.5,2]"},
                  {"del 0 all", "false", "double[1.25,3.5,2]"},
                  {"ins 0 0.5", "-", "double[0.5,1.25,2,3.5]"},
                  {"ins 0 nan", "false", "double[1.25,3.5,2]"},
              });
}

// Keys are listed in order and kept unique. Set eq 1 3 and ins 0 3 x are refused because 3 is
// held, while set eq 3 4 moves the key. Set value changes only the mapped value, so the listing
// stays 1,3. Ins with a key alone adds it, and a positional ins such as ins 0 last 5 is refused.
TEST(map_ops, every_row_of_the_map) {
    run_cases(create_record(contype::map, type_code::i32, type_code::string), {"ins 0 3 c", "ins 0 1 a"},
              {
                  {"get 0 all", "i32[1,3]"},
                  {"get 0 count", "u64[2]"},
                  {"get 0 eq 3", "i32[3]"},
                  {"get 0 eq 2", "false"},
                  {"get 0 max", "i32[3]"},
                  {"get 0 min", "i32[1]"},
                  {"get 0 value 3", "string[c]"},
                  {"get 0 value 2", "false"},
                  {"get 0 first", "false"},
                  {"set 0 eq 3 4", "-", "i32[1,4]"},
                  {"set 0 eq 1 3", "false", "i32[1,3]"},
                  {"set 0 max 9", "-", "i32[1,9]"},
                  {"set 0 min -1", "-", "i32[-1,3]"},
                  {"set 0 value 1 z", "-", "i32[1,3]"},
                  {"set 0 value 2 z", "false", "i32[1,3]"},
                  {"del 0 eq 1", "-", "i32[3]"},
                  {"del 0 eq 2", "false", "i32[1,3]"},
                  {"del 0 max", "-", "i32[1]"},
                  {"del 0 min", "-", "i32[3]"},
                  {"del 0 all", "false", "i32[1,3]"},
                  {"ins 0 3 x", "false", "i32[1,3]"},
                  {"ins 0 5", "-", "i32[1,3,5]"},
                  {"ins 0 last 5", "false", "i32[1,3]"},
              });
}

// Vkeys follow creation order from 0, so the four maps made after the first are 1 to 4. An ins
// with a key alone stores the value type's default: an empty string shown as "", zeros for
// datetime and i64, and fixed non-zero values for date and time.
TEST(map_ops, values_change_and_absent_values_take_their_defaults) {
    bin_database db;
    ASSERT_TRUE(run(db, create_record(contype::map, type_code::i32, type_code::string)));
    ASSERT_EQ(say(db, "ins 0 1 a"), "-");
    ASSERT_EQ(say(db, "set 0 value 1 z"), "-");
    EXPECT_EQ(say(db, "get 0 value 1"), "string[z]");
    ASSERT_EQ(say(db, "ins 0 2"), "-");
    EXPECT_EQ(say(db, "get 0 value 2"), "string[\"\"]");

    ASSERT_TRUE(run(db, create_record(contype::map, type_code::string, type_code::date)));
    ASSERT_TRUE(run(db, create_record(contype::map, type_code::u16, type_code::time)));
    ASSERT_TRUE(run(db, create_record(contype::map, type_code::u16, type_code::datetime)));
    ASSERT_TRUE(run(db, create_record(contype::map, type_code::u16, type_code::i64)));
    for (const char* line : {"ins 1 key", "ins 2 7", "ins 3 7", "ins 4 7"}) ASSERT_EQ(say(db, line), "-") << line;
    EXPECT_EQ(say(db, "get 1 value key"), "date[2020-10-16]");
    EXPECT_EQ(say(db, "get 2 value 7"), "time[17:34:36]");
    EXPECT_EQ(say(db, "get 3 value 7"), "datetime[0000-00-00 00:00:00]");
    EXPECT_EQ(say(db, "get 4 value 7"), "i64[0]");
    EXPECT_EQ(say(db, "get 1 all"), "string[key]");
}

// Keys may repeat. Eq lists a found key once, while value lists every mapped value under it in
// insert order, 1,3. Set eq and del eq act on every entry of the key, so 5,5 becomes 6,6 or goes.
// Set min, set max and del min change one entry: 5,5,7 with set min 8 gives 5,7,8.
TEST(multimap_ops, every_row_of_the_multimap) {
    run_cases(create_record(contype::multimap, type_code::i32, type_code::u16),
              {"ins 0 5 1", "ins 0 7 2", "ins 0 5 3"},
              {
                  {"get 0 all", "i32[5,5,7]"},
                  {"get 0 count", "u64[3]"},
                  {"get 0 eq 5", "i32[5]"},
                  {"get 0 eq 6", "false"},
                  {"get 0 max", "i32[7]"},
                  {"get 0 min", "i32[5]"},
                  {"get 0 value 5", "u16[1,3]"},
                  {"set 0 eq 5 6", "-", "i32[6,6,7]"},
                  {"set 0 eq 4 6", "false", "i32[5,5,7]"},
                  {"set 0 max 1", "-", "i32[1,5,5]"},
                  {"set 0 min 8", "-", "i32[5,7,8]"},
                  {"set 0 value 5 9", "-", "i32[5,5,7]"},
                  {"del 0 eq 5", "-", "i32[7]"},
                  {"del 0 max", "-", "i32[5,5]"},
                  {"del 0 min", "-", "i32[5,7]"},
                  {"del 0 all", "false", "i32[5,5,7]"},
                  {"ins 0 5 4", "-", "i32[5,5,5,7]"},
              });
}

// -0.0 and 0.0 compare equal, so both entries share one key, and eq 0 answers the stored -0 once.
// Set value 0 changes both values, listed as 7,7. Nan equals nothing, so eq nan finds no entry.
TEST(multimap_ops, eq_lists_the_stored_key_once) {
    bin_database db;
    ASSERT_TRUE(run(db, create_record(contype::multimap, type_code::float32, type_code::u08)));
    ASSERT_EQ(say(db, "ins 0 -0.0 1"), "-");
    ASSERT_EQ(say(db, "ins 0 0.0 2"), "-");
    EXPECT_EQ(say(db, "get 0 eq 0"), "float[-0]");
    EXPECT_EQ(say(db, "get 0 eq nan"), "false");
    EXPECT_EQ(say(db, "set 0 value 0 7"), "-");
    EXPECT_EQ(say(db, "get 0 value -0"), "u08[7,7]");
}

TEST(hash_ops, every_row_of_the_hashtable) {
    // Count answers the slot count, 1000, not the two keys held. Ins refuses a held key, and it
    // also refuses the absent key 0, as set eq does for 0 as a new key, while -2147482649 is
    // added.
    run_cases(create_record(contype::hashtable, type_code::i32, type_code::u08, 1000),
              {"ins 0 -2147483648", "ins 0 -2147483000"},
              {
                  {"get 0 all", "i32[-2147483648,-2147483000]"},
                  {"get 0 count", "u64[1000]"},
                  {"get 0 eq -2147483000", "i32[-2147483000]"},
                  {"get 0 eq 0", "false"},
                  {"set 0 eq -2147483000 -2147482999", "-", "i32[-2147483648,-2147482999]"},
                  {"set 0 eq -2147483000 0", "false", "i32[-2147483648,-2147483000]"},
                  {"del 0 eq -2147483648", "-", "i32[-2147483000]"},
                  {"del 0 all", "false", "i32[-2147483648,-2147483000]"},
                  {"ins 0 0", "false", "i32[-2147483648,-2147483000]"},
                  {"ins 0 -2147483648", "false", "i32[-2147483648,-2147483000]"},
                  {"ins 0 -2147482649", "-", "i32[-2147483648,-2147483000,-2147482649]"},
              });
}

TEST(hash_ops, every_row_of_the_hashmap) {
    // Count answers the 256 slots. 255, the largest u08, is added. Set value changes only the
    // mapped text, and set eq moves key 3 to 4.
    run_cases(create_record(contype::hashmap, type_code::u08, type_code::string, 256), {"ins 0 3 c", "ins 0 200 x"},
              {
                  {"get 0 all", "u08[3,200]"},
                  {"get 0 count", "u64[256]"},
                  {"get 0 value 200", "string[x]"},
                  {"get 0 value 4", "false"},
                  {"get 0 eq 3", "u08[3]"},
                  {"set 0 value 3 d", "-", "u08[3,200]"},
                  {"set 0 eq 3 4", "-", "u08[4,200]"},
                  {"del 0 eq 3", "-", "u08[200]"},
                  {"ins 0 255 y", "-", "u08[3,200,255]"},
                  {"ins 0 3 y", "false", "u08[3,200]"},
              });
}

// A hash kind over a key that is no integer holds nothing and refuses every
// operation but count; get all answers true with no column.
TEST(hash_ops, a_hash_container_over_another_key_refuses_all_but_count) {
    // Ten slots are asked for in both, yet count answers 0 rather than 10.
    for (const std::string& create : {create_record(contype::hashtable, type_code::float32, type_code::u08, 10),
                                      create_record(contype::hashmap, type_code::string, type_code::i32, 10)}) {
        run_cases(create, {},
                  {
                      {"get 0 count", "u64[0]"},
                      {"get 0 all", "-"},
                      {"get 0 eq 1", "false"},
                      {"set 0 eq 1 2", "false"},
                      {"del 0 all", "false"},
                      {"del 0 eq 1", "false"},
                      {"ins 0 1", "false"},
                  });
    }
}

TEST(trie_ops, every_row_of_the_trie) {
    // Contain and ucontain answer i32 1 or 0 instead of refusing, and ucontain matches ABc to abc
    // but not ABD. The listing keeps the words in byte order. Eq and set are refused, and a word
    // with bytes above 0x7f is refused at insert.
    run_cases(create_record(contype::trie, type_code::i32), {"ins 0 abc", "ins 0 ab", "ins 0 b"},
              {
                  {"get 0 all", "string[ab,abc,b]"},
                  {"get 0 count", "u64[3]"},
                  {"get 0 contain abc", "i32[1]"},
                  {"get 0 contain abd", "i32[0]"},
                  {"get 0 ucontain ABc", "i32[1]"},
                  {"get 0 ucontain ABD", "i32[0]"},
                  {"get 0 eq ab", "false"},
                  {"del 0 all", "false", "string[ab,abc,b]"},
                  {"ins 0 ab", "false", "string[ab,abc,b]"},
                  {"ins 0 a", "-", "string[a,ab,abc,b]"},
                  {"ins 0 \xC3\xA9", "false", "string[ab,abc,b]"},
                  {"set 0 eq ab c", "false", "string[ab,abc,b]"},
              });
}

}  // namespace
}  // namespace binengine_test
