// Hashmaps and hashtables at the database level: slot counts that cannot be
// had are refused with the database unchanged (by create and in a crafted
// file), and backup, clear, restore bring them back byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "containers/element_codec.h"
#include "core/cell_value.h"
#include "core/result_set.h"
#include "engine/command_dispatcher.h"
#include "engine/database.h"
#include "platform/memory.h"
#include "result_reading.h"
#include "temp_dir.h"
#include "tests/engine/answer_text.h"
#include "tests/support/huge_tables.h"

namespace orin::db::nosql::nosql_db {
namespace {

using testing::read_file;
using testing::scoped_temp_dir;
using testing::text_cell;
using testing::u64_cell;
using testing::write_file;

std::string u64_bytes(std::uint64_t v) {
    std::string out;
    put_u64(out, v);
    return out;
}

std::string bytes(std::initializer_list<int> list) {
    std::string out;
    for (int b : list) out.push_back(static_cast<char>(b));
    return out;
}

class HashDatabase : public ::testing::Test {
protected:
    bool run(std::string_view command) {
        answer.destroy();
        return command_dispatcher(db, command.data(), command.size(), answer);
    }

    // The kvs row of one container as "name|count|kind|key|value".
    std::string kvs_row(std::uint64_t vkey) {
        if (!run("kvs " + std::to_string(vkey)) || answer.count < 7) return "";
        return text_cell(answer[0], 0) + "|" + std::to_string(u64_cell(answer[3], 0)) + "|" +
               text_cell(answer[4], 0) + "|" + text_cell(answer[5], 0) + "|" + text_cell(answer[6], 0);
    }

    scoped_temp_dir dir;
    database db;
    result_set answer;
};

// Counts beyond the key range, whose byte size overflows, or beyond any
// memory: create answers false, takes no vkey and leaves the rest alone.
TEST_F(HashDatabase, SlotCountsThatCannotBeHadAreRefused) {
    ASSERT_TRUE(run("create map i32 i32 keep"));
    const std::string_view refused[] = {
        "create hashtable u64 18446744073709551614",
        "create hashtable u64 18446744073709551615 big",
        "create hashmap i64 string 0x2000000000000000",
        "create hashmap u64 datetime 0x4000000000000",
        "create hashtable u32 4294967297",
        "create hashmap i16 u08 65537",
        "create hashtable i08 257",
        "create hashtable u64 99999999999999999999",
    };
    for (std::string_view command : refused) {
        SCOPED_TRACE(std::string(command));
        EXPECT_FALSE(run(command));
        EXPECT_EQ(answer.count, 0u);
        EXPECT_EQ(db.container_count(), 1u);
        EXPECT_EQ(db.named_count(), 1u);
    }
    ASSERT_TRUE(run("create hashtable i08 256 all"));
    EXPECT_EQ(u64_cell(answer[0], 0), 1u);  // the next vkey: none was taken
    EXPECT_EQ(kvs_row(1), "all|256|hashtable|i08|u08");
}

// The same counts in a crafted file: the restore fails, the database is left
// as it was, and the process goes on.
TEST_F(HashDatabase, ACraftedFileWithAnImpossibleSlotCountFails) {
    auto record = [](std::string_view kind, std::string_view descs, std::uint64_t slots, const std::string& body) {
        return u64_bytes(0) + u64_bytes(0) + u64_bytes(kind.size()) + std::string(kind) + std::string(descs) +
               u64_bytes(slots) + body;
    };
    const std::string u64_table = bytes({3, 1, 0, 0, 1, 0});
    const std::string i64_string_map = bytes({3, 0, 0, 4, 2, 2});
    const struct {
        const char* name;
        std::string file_record;
    } cases[] = {
        {"huge_table.db", record("hashtable", u64_table, 18446744073709551614u, u64_bytes(0))},
        {"huge_map.db", record("hashmap", i64_string_map, std::uint64_t{1} << 61, u64_bytes(0))},
        {"beyond_range.db", record("hashtable", bytes({0, 1, 0, 0, 1, 0}), 257, u64_bytes(0))},
        {"huge_n.db", record("hashtable", u64_table, 4, u64_bytes(~std::uint64_t{0}))},
        {"short_n.db", record("hashmap", i64_string_map, 4, u64_bytes(1) + u64_bytes(0))},
        {"no_slot_count.db", u64_bytes(0) + u64_bytes(0) + u64_bytes(7) + "hashmap" + i64_string_map},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(c.name, std::string("qvtm\0", 5) + u64_bytes(1) + c.file_record);
        ASSERT_TRUE(run("create hashmap u08 u08 256"));
        const std::uint64_t before = db.container_count();
        EXPECT_FALSE(run(std::string("restore ") + c.name));
        EXPECT_EQ(db.container_count(), before);
    }
    ASSERT_TRUE(run("create hashtable u64 10"));
    EXPECT_EQ(u64_cell(answer[0], 0), std::size(cases));
}

// A small hashmap and hashtable: the file holds their records at the
// offsets of the layout, and a restore gives the same file again.
TEST_F(HashDatabase, BackupClearRestoreKeepsSlotCountsKeysAndValues) {
    ASSERT_TRUE(run("create hashmap u16 i32 10"));
    ASSERT_TRUE(run("ins 0 5 -1"));
    ASSERT_TRUE(run("ins 0 3 7"));
    ASSERT_TRUE(run("create hashtable i08 256 \"the table\""));
    for (const char* k : {"0", "-1", "127", "-128"}) ASSERT_TRUE(run(std::string("ins \"the table\" ") + k));
    ASSERT_TRUE(run("create hashmap i64 string 0 empty"));

    ASSERT_TRUE(run("backup hash.db"));
    const std::string file = read_file("hash.db");
    const std::string map_record = u64_bytes(7) + "hashmap" + bytes({1, 1, 0, 2, 0, 0}) + u64_bytes(10) +
                                   u64_bytes(2) + bytes({3, 0, 7, 0, 0, 0, 5, 0, 0xff, 0xff, 0xff, 0xff});
    const std::string table_record = u64_bytes(9) + "hashtable" + bytes({0, 0, 0, 0, 1, 0}) + u64_bytes(256) +
                                     u64_bytes(4) + u64_bytes(128) + bytes({0x80}) + u64_bytes(255) +
                                     bytes({0xff}) + u64_bytes(0) + bytes({0}) + u64_bytes(127) + bytes({0x7f});
    const std::string empty_record =
        u64_bytes(7) + "hashmap" + bytes({3, 0, 0, 4, 2, 2}) + u64_bytes(0) + u64_bytes(0);
    const std::string expected = std::string("qvtm\0", 5) + u64_bytes(3) + u64_bytes(0) + u64_bytes(0) +
                                 map_record + u64_bytes(9) + "the table" + u64_bytes(1) + table_record +
                                 u64_bytes(5) + "empty" + u64_bytes(2) + empty_record;
    EXPECT_EQ(file, expected);
    // The map's record begins after the file header (13), name length and vkey.
    EXPECT_EQ(file.substr(29 + 21, 8), u64_bytes(10));
    EXPECT_EQ(file.substr(29 + 29, 8), u64_bytes(2));
    EXPECT_EQ(file.substr(29 + 37, 6), bytes({3, 0, 7, 0, 0, 0}));

    ASSERT_TRUE(run("clear"));
    EXPECT_EQ(db.container_count(), 0u);
    ASSERT_TRUE(run("restore hash.db"));
    EXPECT_EQ(kvs_row(0), "|10|hashmap|u16|i32");
    EXPECT_EQ(kvs_row(1), "the table|256|hashtable|i08|u08");
    EXPECT_EQ(kvs_row(2), "empty|0|hashmap|i64|string");
    ASSERT_TRUE(run("get 0 value 5"));
    ASSERT_EQ(answer.count, 1u);
    EXPECT_EQ(cell_value<std::int32_t>(answer[0].cells[0]), -1);
    ASSERT_TRUE(run("get \"the table\" all"));
    ASSERT_EQ(answer.count, 1u);
    EXPECT_EQ(answer[0].row_count(), 4u);
    ASSERT_TRUE(run("backup again.db"));
    EXPECT_EQ(read_file("again.db"), file);
}

// A table of 2^31 slots (fewer on a machine with less memory) holding 1,000
// keys spread over its range, both ends among them: get all, backup, restore
// and del all answer by the stored keys, and the file holds just those.
TEST_F(HashDatabase, AHugeSparseTableAnswersByItsKeys) {
    if (!vyr_test::huge_sparse_tables_are_cheap) GTEST_SKIP() << "calloc writes every byte in this build";
    const std::uint64_t slots =
        std::min<std::uint64_t>(std::uint64_t{1} << 31, orin::platform::physical_memory_bytes() / 8 / 4);
    ASSERT_TRUE(run("create hashtable u32 " + std::to_string(slots) + " huge"));
    std::vector<std::string> keys;
    for (std::uint64_t i = 0; i < 999; ++i) keys.push_back(std::to_string(i * (slots / 999)));
    keys.push_back(std::to_string(slots - 1));
    for (const std::string& key : keys) ASSERT_TRUE(run("ins \"huge\" " + key)) << key;
    EXPECT_FALSE(run("ins \"huge\" " + std::to_string(slots)));

    ASSERT_TRUE(run("get \"huge\" all"));
    EXPECT_EQ(testing::column_texts(answer), keys);
    ASSERT_TRUE(run("backup huge.db"));
    const std::string file = read_file("huge.db");
    // Header 13, name length 8 + "huge" + vkey 8, container header 8 +
    // "hashtable" + 6, slot count 8, key count 8, 1,000 keys of 8 + 4 bytes.
    EXPECT_EQ(file.size(), 13u + 8 + 4 + 8 + 8 + 9 + 6 + 8 + 8 + 1000 * 12);
    ASSERT_TRUE(run("clear"));
    ASSERT_TRUE(run("restore huge.db"));
    EXPECT_EQ(kvs_row(0), "huge|" + std::to_string(slots) + "|hashtable|u32|u08");
    ASSERT_TRUE(run("get \"huge\" all"));
    EXPECT_EQ(testing::column_texts(answer), keys);
    ASSERT_TRUE(run("backup again.db"));
    EXPECT_TRUE(read_file("again.db") == file);
    ASSERT_TRUE(run("del \"huge\" all"));
    ASSERT_TRUE(run("get \"huge\" all"));
    EXPECT_TRUE(testing::column_texts(answer).empty());
}

// The slot tables of the whole database stay within its limit (physical
// memory unless it is built with another, as here): a create whose table
// would pass it beside the tables already there, or a file whose tables
// together would, is refused like any allocation that cannot be had, and
// the database is left as it was. A restore is weighed as the database it
// builds, so it may replace a big table with another.
TEST_F(HashDatabase, SlotTablesTogetherStayWithinTheDatabasesLimit) {
    EXPECT_EQ(db.slot_memory_limit(), slot_memory_account().limit());
    constexpr std::uint64_t slots = 100'000;  // 800,424 bytes with the bookkeeping
    database small(1'000'000);
    auto run_small = [&small](const std::string& command) {
        result_set out;
        return command_dispatcher(small, command.data(), command.size(), out);
    };
    const std::string u64_table = bytes({3, 1, 0, 0, 1, 0});
    auto table_record = [&](std::uint64_t vkey) {
        return u64_bytes(0) + u64_bytes(vkey) + u64_bytes(9) + "hashtable" + u64_table + u64_bytes(slots) +
               u64_bytes(0);
    };
    write_file("two.db", std::string("qvtm\0", 5) + u64_bytes(2) + table_record(0) + table_record(1));
    write_file("one.db", std::string("qvtm\0", 5) + u64_bytes(1) + table_record(3));
    const std::string count = std::to_string(slots);

    ASSERT_TRUE(run_small("create hashtable u64 " + count + " big"));
    EXPECT_FALSE(run_small("create hashmap u64 string " + count));
    EXPECT_FALSE(run_small("restore two.db"));
    EXPECT_EQ(small.container_count(), 1u);
    EXPECT_NE(small.find_name("big", 3), nullptr);
    ASSERT_TRUE(run_small("restore one.db"));
    EXPECT_EQ(small.container_count(), 1u);
    ASSERT_NE(small.container_at(3), nullptr);
    EXPECT_EQ(small.container_at(3)->size(), slots);
    EXPECT_FALSE(run_small("create hashmap u64 u08 " + count));  // the restored table counts
    ASSERT_TRUE(run_small("erase 3"));
    EXPECT_TRUE(run_small("create hashtable u64 " + count));
    // The same file is nothing special for a database with room for both.
    EXPECT_TRUE(run("restore two.db"));
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
