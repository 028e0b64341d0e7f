// The binary engine's database commands through whole records: create of
// every kind and its refusals, the vkey order, kvs, erase, clear, and the
// records no handler takes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "binengine/code_tables.h"
#include "tests/binengine/bin_test_util.h"

namespace binengine_test {
namespace {

using orin::db::nosql::kind_names;

constexpr std::uint64_t slot_count = bin_database::slot_count;

TEST(bin_create, first_creates_answer_vkey_and_hex_text) {
    bin_database db;
    orin::result_set answer;
    // The first create in an empty database answers two columns, the vkey as u64 and as hex text,
    // and takes vkey 0; the next takes 1.
    ASSERT_TRUE(run(db, create_record(contype::vector, type_code::i32), answer));
    ASSERT_EQ(answer.count, 2u);
    EXPECT_EQ(std::string(answer[0].name.view()), "vkey");
    EXPECT_EQ(std::string(answer[1].name.view()), "vkey(hex)");
    EXPECT_EQ(render(answer), "u64[0] string[0x0]");
    ASSERT_TRUE(run(db, create_record(contype::map, type_code::string, type_code::date), answer));
    EXPECT_EQ(render(answer), "u64[1] string[0x1]");
}

TEST(bin_create, hex_text_is_lowercase_without_leading_zeros) {
    bin_database db;
    orin::result_set answer;
    std::vector<std::string> texts;
    // 257 creates take vkeys 0 to 256, so texts[i] is the answer for vkey i: 10 shows 0xa and 256
    // shows 0x100.
    for (int i = 0; i <= 256; ++i) {
        ASSERT_TRUE(run(db, create_record(contype::stack, type_code::u08), answer));
        texts.push_back(render(answer));
    }
    EXPECT_EQ(texts[10], "u64[10] string[0xa]");
    EXPECT_EQ(texts[16], "u64[16] string[0x10]");
    EXPECT_EQ(texts[255], "u64[255] string[0xff]");
    EXPECT_EQ(texts[256], "u64[256] string[0x100]");
}

TEST(bin_create, freed_vkeys_come_back_most_recent_first) {
    bin_database db;
    for (int i = 0; i < 10; ++i) ASSERT_EQ(create(db, contype::list, type_code::u16), std::uint64_t(i));
    // Erasing 3 then 5 frees both; the creates take 5 first, the last freed, then 3, and only then
    // 10, the next unused vkey.
    ASSERT_TRUE(run(db, erase_record(3)));
    ASSERT_TRUE(run(db, erase_record(5)));
    EXPECT_EQ(create(db, contype::list, type_code::u16), 5u);
    EXPECT_EQ(create(db, contype::list, type_code::u16), 3u);
    EXPECT_EQ(create(db, contype::list, type_code::u16), 10u);
}

// Every kind as kvs lists it after its create; the codes that a kind does
// not look at change nothing.
TEST(bin_create, every_kind_is_listed_with_its_types_and_count) {
    // Kinds without a value type list u08 whatever value code was sent, so the vector's 200 and
    // the set's i64 change nothing, and trie lists a string key though i32 was sent. Only hash
    // kinds show maxcount as their count, and only with a key they take: the date hashtable and
    // the string hashmap list 0. float64 is named double and float32 float.
    struct {
        contype kind;
        type_code key;
        type_code value;
        std::uint64_t maxcount;
        const char* row;  // count, ctype, ktype, vtype
    } const cases[] = {
        {contype::trie, type_code::i32, type_code::u08, 0, "0 trie string u08"},
        {contype::vector, type_code::i32, static_cast<type_code>(200), 7, "0 vector i32 u08"},
        {contype::stack, type_code::string, type_code::u08, 0, "0 stack string u08"},
        {contype::queue, type_code::date, type_code::u08, 0, "0 queue date u08"},
        {contype::deque, type_code::time, type_code::u08, 0, "0 deque time u08"},
        {contype::heap, type_code::float64, type_code::u08, 0, "0 heap double u08"},
        {contype::set, type_code::datetime, type_code::i64, 1000, "0 set datetime u08"},
        {contype::map, type_code::string, type_code::datetime, 0, "0 map string datetime"},
        {contype::list, type_code::u64, type_code::string, 0, "0 list u64 u08"},
        {contype::multiset, type_code::i08, type_code::u08, 0, "0 mset i08 u08"},
        {contype::multimap, type_code::i16, type_code::float32, 0, "0 mmap i16 float"},
        {contype::hashtable, type_code::u16, type_code::string, 300, "300 htable u16 u08"},
        {contype::hashmap, type_code::i32, type_code::u64, 1000, "1000 hmap i32 u64"},
        {contype::hashtable, type_code::date, type_code::u08, 5, "0 htable date u08"},
        {contype::hashmap, type_code::string, type_code::date, std::uint64_t{1} << 62, "0 hmap string date"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        bin_database db;
        // Each kind is the only container of a fresh database, so kvs names vkey 0; columns 2 to 5
        // hold the count and the three type names.
        ASSERT_TRUE(run(db, create_record(c.kind, c.key, c.value, c.maxcount)));
        orin::result_set answer;
        ASSERT_TRUE(run(db, kvs_record(0), answer));
        ASSERT_EQ(answer.count, 6u);
        const auto texts = [&](std::uint64_t column) {
            // column_texts turns one column's rows into text; only the single row is taken.
            return orin::db::nosql::nosql_db::testing::column_texts(answer, column)[0];
        };
        EXPECT_EQ(texts(2) + " " + texts(3) + " " + texts(4) + " " + texts(5), c.row);
    }
}

// A refused create writes no column and takes no vkey.
TEST(bin_create, refused_bodies_change_nothing) {
    // The 10-byte body cuts the record to 11 bytes: its code byte and 10 body bytes. An i16 key
    // allows 65,536 slots, one fewer than asked, while 65,536 itself is taken elsewhere.
    struct {
        const char* name;
        std::string record;
    } const cases[] = {
        {"body of 10 bytes", create_record(contype::vector, type_code::i32).substr(0, 11)},
        {"contype 13", create_record(static_cast<contype>(13), type_code::i32)},
        {"key type 14", create_record(contype::vector, static_cast<type_code>(14))},
        {"map value type 14", create_record(contype::map, type_code::i32, static_cast<type_code>(14))},
        {"hashmap value type 14", create_record(contype::hashmap, type_code::i32, static_cast<type_code>(14), 4)},
        {"u08 slots beyond the key range", create_record(contype::hashtable, type_code::u08, type_code::u08, 257)},
        {"i16 slots beyond the key range", create_record(contype::hashmap, type_code::i16, type_code::u08, 65537)},
        {"slot bytes overflow", create_record(contype::hashtable, type_code::i64, type_code::u08, std::uint64_t{1} << 61)},
        {"slots beyond memory", create_record(contype::hashmap, type_code::u64, type_code::i32, std::uint64_t{1} << 50)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bin_database db;
        // A vector first takes vkey 0, so a refused create that still took a vkey would push the
        // next create past 1.
        ASSERT_EQ(create(db, contype::vector, type_code::u08), 0u);
        orin::result_set answer;
        EXPECT_FALSE(run(db, c.record, answer));
        // Every refusal leaves the answer without columns.
        EXPECT_EQ(answer.count, 0u);
        EXPECT_EQ(db.container_count(), 1u);
        EXPECT_EQ(create(db, contype::vector, type_code::u08), 1u);
    }
}

TEST(bin_kvs, empty_database_answers_true_without_columns) {
    bin_database db;
    orin::result_set answer;
    // kvs with no vkey on an empty database still succeeds, with no columns at all.
    EXPECT_TRUE(run(db, kvs_record(), answer));
    EXPECT_EQ(answer.count, 0u);
}

TEST(bin_kvs, lists_every_container_in_vkey_order_with_six_columns) {
    bin_database db;
    for (int i = 0; i < 18; ++i) create(db, contype::vector, type_code::u08);
    for (int i = 0; i < 18; ++i) {
        // Only vkeys 3 and 17 stay; 17 is listed in hex as 0x11.
        if (i != 3 && i != 17) {
            ASSERT_TRUE(run(db, erase_record(i)));
        }
    }
    orin::result_set answer;
    // Only exactly 8 bytes select one container; 3 bytes list them all.
    ASSERT_TRUE(run(db, kvs_record() + std::string(3, '\x01'), answer));
    ASSERT_EQ(answer.count, 6u);
    const char* names[] = {"vkey", "vkey(hex)", "count", "ctype", "ktype", "vtype"};
    for (std::uint64_t c = 0; c < 6; ++c) EXPECT_EQ(std::string(answer[c].name.view()), names[c]);
    EXPECT_EQ(render(answer),
              "u64[3,17] string[0x3,0x11] u64[0,0] string[vector,vector] string[u08,u08] string[u08,u08]");
}

TEST(bin_kvs, one_container_and_refusals) {
    bin_database db;
    create(db, contype::set, type_code::i32);
    // One element in the i32 set shows as a count of 1.
    ASSERT_TRUE(run(db, ins_record(ins_cmd_type::plain, 0, param(type_code::i32, "4"))));
    orin::result_set answer;
    ASSERT_TRUE(run(db, kvs_record(0), answer));
    EXPECT_EQ(render(answer), "u64[0] string[0x0] u64[1] string[set] string[i32] string[u08]");
    // vkey 1 is free, slot_count is past the last slot and ~0 past any; each refusal writes no
    // column.
    for (std::uint64_t vkey : {std::uint64_t{1}, slot_count, ~std::uint64_t{0}}) {
        SCOPED_TRACE(vkey);
        EXPECT_FALSE(run(db, kvs_record(vkey), answer));
        EXPECT_EQ(answer.count, 0u);
    }
}

TEST(bin_kvs, short_kind_names_by_contype) {
    const char* expected[] = {"trie", "vector", "stack", "queue", "deque", "heap", "set",
                              "map",  "list",   "mset",  "mmap",  "htable", "hmap"};
    // kind_names is indexed by contype code, from 0 for trie to 12 for hmap, the same codes that a
    // record's first byte carries in the database file.
    for (int i = 0; i < 13; ++i) EXPECT_EQ(kind_names[static_cast<std::size_t>(i)], expected[i]);
}

TEST(bin_erase, answers_the_vkey_and_refuses_what_names_nothing) {
    bin_database db;
    create(db, contype::map, type_code::i32, type_code::string);
    orin::result_set answer;
    // A free vkey, one out of range, a record with a trailing byte and one cut short by a byte are
    // each refused: erase takes a body of exactly one vkey.
    EXPECT_FALSE(run(db, erase_record(1), answer));
    EXPECT_FALSE(run(db, erase_record(slot_count), answer));
    EXPECT_FALSE(run(db, erase_record(~std::uint64_t{0}), answer));
    EXPECT_FALSE(run(db, erase_record(0) + '\0', answer));
    EXPECT_FALSE(run(db, erase_record(0).substr(0, 8), answer));
    EXPECT_EQ(answer.count, 0u);
    ASSERT_TRUE(run(db, erase_record(0), answer));
    // Success answers one column named "erase vkey" that holds the erased vkey.
    ASSERT_EQ(answer.count, 1u);
    EXPECT_EQ(std::string(answer[0].name.view()), "erase vkey");
    EXPECT_EQ(render(answer), "u64[0]");
    EXPECT_EQ(db.container_count(), 0u);
}

TEST(bin_clear, empties_the_database_and_the_next_create_answers_zero) {
    bin_database db;
    for (int i = 0; i < 10; ++i) create(db, contype::deque, type_code::i64);
    for (int i = 0; i < 10; ++i) {
        // Only 5 and 9 remain; after clear the next create answers 0 again rather than a freed
        // vkey.
        if (i != 5 && i != 9) run(db, erase_record(i));
    }
    orin::result_set answer;
    // Bytes after clear's code are ignored, and clear answers no column.
    EXPECT_TRUE(run(db, clear_record() + "ignored", answer));
    EXPECT_EQ(answer.count, 0u);
    EXPECT_EQ(db.container_count(), 0u);
    EXPECT_EQ(create(db, contype::deque, type_code::i64), 0u);
}

TEST(bin_records, no_handler_for_empty_records_or_codes_past_nine) {
    bin_database db;
    orin::result_set answer;
    // An empty record, a null pointer of length 0, is refused.
    EXPECT_FALSE(orin::db::nosql::run_binary_command(db, nullptr, 0, answer));
    // Codes 10 and above are refused even with 20 body bytes behind them.
    for (int code : {10, 11, 0x7f, 0xff}) {
        const std::string record(1, static_cast<char>(code));
        EXPECT_FALSE(run(db, record + std::string(20, '\0'), answer)) << code;
    }
    EXPECT_EQ(answer.count, 0u);
}

}  // namespace
}  // namespace binengine_test
