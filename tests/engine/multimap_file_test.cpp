// Multimaps in the database file: the exact bytes of a small multimap's
// file, backup/clear/restore keeping every run of equal keys in its order
// for integer, string and date/time keys, and a damaged multimap body
// failing the restore.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "containers/element_codec.h"
#include "containers/multimap_adt.h"
#include "core/date_time.h"
#include "engine/command_dispatcher.h"
#include "result_reading.h"
#include "temp_dir.h"

namespace orin::db::nosql::nosql_db {
namespace {

using testing::read_file;
using testing::scoped_temp_dir;
using testing::u64_cell;
using testing::write_file;

// Sizes the xstr to the view's length and copies the bytes in, so the values built here carry
// exactly the view's bytes.
orin::xstr text(std::string_view s) {
    orin::xstr out;
    std::memcpy(out.resize(s.size(), 0), s.data(), s.size());
    return out;
}

// Expected file bytes are built with the same put_u64 the codec uses, so they follow its byte
// order.
std::string u64_bytes(std::uint64_t v) {
    std::string out;
    put_u64(out, v);
    return out;
}

// The kind and both element descriptors are checked before the cast, so a container of other types
// shows as a failed expectation.
template <typename K, typename V>
multimap_adt<K, V>* as_multimap(ab_adt* container) {
    EXPECT_NE(container, nullptr);
    EXPECT_EQ(container->kind(), "multimap");
    EXPECT_EQ(container->key_desc, orin::desc_for<K>());
    EXPECT_EQ(container->value_desc, orin::desc_for<V>());
    return static_cast<multimap_adt<K, V>*>(container);
}

class MultimapFile : public ::testing::Test {
protected:
    bool run(std::string_view command) {
        answer.destroy();
        return command_dispatcher(db, command.data(), command.size(), answer);
    }

    // Creates a container and answers its vkey.
    std::uint64_t create(std::string_view command) {
        EXPECT_TRUE(run(command)) << command;
        return answer.count == 2 ? u64_cell(answer[0], 0) : database::slot_count;
    }

    // The record that the container at vkey saves (header and body).
    std::string record_at(std::uint64_t vkey) {
        std::string out;
        ab_adt* c = db.container_at(vkey);
        EXPECT_NE(c, nullptr);
        if (c != nullptr) {
            EXPECT_TRUE(c->save(out));
        }
        return out;
    }

    scoped_temp_dir dir;
    database db;
    result_set answer;
};

TEST_F(MultimapFile, TheFileOfASmallMultimapHasTheRecordLayout) {
    const std::uint64_t vkey = create("create multimap i32 string mm");
    auto* m = as_multimap<std::int32_t, orin::xstr>(db.container_at(vkey));
    ASSERT_TRUE(m->ins_plain(7, text("ab")));
    ASSERT_TRUE(m->ins_plain(7, text("c")));
    ASSERT_TRUE(run("backup small.db"));
    // The record is a 16-byte part, a 6-byte part, the pair count (2), then the pairs in insertion
    // order: each has the key 7 in four bytes, its text length in eight, and the text. That makes
    // 16 + 6 + 8 + (4 + 8 + 2) + (4 + 8 + 1) = 57.
    const std::string record = std::string("\x08\0\0\0\0\0\0\0multimap", 16) + std::string("\x02\0\0\x04\x02\x02", 6) +
                               u64_bytes(2) + std::string("\x07\0\0\0", 4) + u64_bytes(2) + "ab" +
                               std::string("\x07\0\0\0", 4) + u64_bytes(1) + "c";
    ASSERT_EQ(record.size(), 57u);
    // The file puts its leading bytes and two u64 values before the name "mm", then the vkey and
    // the record.
    const std::string expected = std::string("qvtm\0", 5) + u64_bytes(1) + u64_bytes(2) + "mm" + u64_bytes(vkey) + record;
    EXPECT_EQ(read_file("small.db"), expected);
}

// Fills a multimap with runs of equal keys entered out of key order.
template <typename K, typename V>
void fill(ab_adt* container, const K (&keys)[3], const V (&values)[3]) {
    // The order {2,0,2,1,0,2,0,1} gives keys[0] and keys[2] three pairs each and keys[1] two.
    // Values cycle by i % 3, so keys[0] gets values[1], values[1], values[0] at steps 1, 4 and 6.
    auto* m = as_multimap<K, V>(container);
    const int order[] = {2, 0, 2, 1, 0, 2, 0, 1};
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(m->ins_plain(keys[order[i]], values[i % 3]));
}

TEST_F(MultimapFile, BackupClearRestoreGivesEveryRunBackInOrder) {
    const std::uint64_t ints = create("create multimap i64 string ints");
    const std::uint64_t strings = create("create multimap string i16");
    const std::uint64_t dates = create("create multimap date time \"the dates\"");
    const std::uint64_t stamps = create("create multimap datetime string");
    const std::uint64_t zeros = create("create multimap double u08");
    // With values {"a", "", "c"}, key -5 must read back "", "" and "a", which the checks after the
    // restore confirm.
    fill<std::int64_t, orin::xstr>(db.container_at(ints), {-5, 0, 1LL << 40}, {text("a"), text(""), text("c")});
    fill<orin::xstr, std::int16_t>(db.container_at(strings), {text(""), text("\x80"), text("a\0b")}, {-1, 2, 3});
    fill<orin::date, orin::time>(db.container_at(dates),
                                 {orin::date(1999, 12, 31), orin::date(2000, 1, 1), orin::date(2024, 2, 29)},
                                 {orin::time(1, 2, 3, 4), orin::time(), orin::time(23, 59, 59, 999999999)});
    const orin::date_time t0(orin::date(2020, 1, 1), orin::time(0, 0, 0, 1));
    const orin::date_time t1(orin::date(2020, 1, 1), orin::time(0, 0, 0, 2));
    const orin::date_time t2(orin::date(2021, 1, 1), orin::time(0, 0, 0, 0));
    fill<orin::date_time, orin::xstr>(db.container_at(stamps), {t0, t1, t2}, {text("x"), text("y"), text("z")});
    fill<double, std::uint8_t>(db.container_at(zeros), {-0.0, 0.0, 2.5}, {1, 2, 3});

    const std::uint64_t vkeys[] = {ints, strings, dates, stamps, zeros};
    std::string before[5];
    // Records are taken before the backup so each restored container can be compared byte for
    // byte.
    for (int i = 0; i < 5; ++i) before[i] = record_at(vkeys[i]);
    ASSERT_TRUE(run("backup multi.db"));
    ASSERT_TRUE(run("clear"));
    ASSERT_EQ(db.container_count(), 0u);
    ASSERT_TRUE(run("restore multi.db"));
    ASSERT_EQ(db.container_count(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("vkey " + std::to_string(vkeys[i]));
        // Equal records mean the same pairs in the same order under the same vkey.
        EXPECT_EQ(record_at(vkeys[i]), before[i]);  // the same pairs in the same stored order
        EXPECT_EQ(db.container_at(vkeys[i])->size(), 8u);
    }
    // One run read back through its slot: the values of key -5 in the order entered.
    orin::xvector<orin::xstr> values;
    auto* restored = as_multimap<std::int64_t, orin::xstr>(db.container_at(ints));
    ASSERT_TRUE(restored->get_value(-5, values));
    ASSERT_EQ(values.size, 3u);
    EXPECT_EQ(values[0].view(), "");
    EXPECT_EQ(values[1].view(), "");
    EXPECT_EQ(values[2].view(), "a");
    // 9 is the length of "the dates", the quoted name given at creation.
    ASSERT_NE(db.find_name("the dates", 9), nullptr);
    EXPECT_EQ(db.find_name("the dates", 9)->vkey, dates);

    // A second backup of the restored database must reproduce the first file exactly.
    ASSERT_TRUE(run("backup again.db"));
    EXPECT_EQ(read_file("again.db"), read_file("multi.db"));
}

TEST_F(MultimapFile, ADamagedMultimapBodyFailsTheRestore) {
    const std::uint64_t vkey = create("create multimap u08 string");
    auto* m = as_multimap<std::uint8_t, orin::xstr>(db.container_at(vkey));
    ASSERT_TRUE(m->ins_plain(1, text("one")));
    ASSERT_TRUE(m->ins_plain(1, text("two")));
    ASSERT_TRUE(run("backup good.db"));
    const std::string good = read_file("good.db");
    // The count of pairs sits 8 bytes before the first pair: after the file
    // header (13), name length (8), vkey (8) and container header (22).
    const std::size_t count_at = 13 + 8 + 8 + 22;
    ASSERT_EQ(good.substr(count_at, 8), u64_bytes(2));
    struct damage {
        const char* what;
        std::string file;
    };
    // The single-byte u08 key sits at count_at + 8, so count_at + 9 is the first pair's text
    // length; 1 << 62 lies far past the file's end.
    const damage cases[] = {
        {"count beyond the pairs", good.substr(0, count_at) + u64_bytes(3) + good.substr(count_at + 8)},
        {"count of all ones", good.substr(0, count_at) + u64_bytes(~std::uint64_t{0}) + good.substr(count_at + 8)},
        {"string length beyond the file",
         good.substr(0, count_at + 9) + u64_bytes(std::uint64_t{1} << 62) + good.substr(count_at + 17)},
        {"cut inside the last pair", good.substr(0, good.size() - 1)},
    };
    for (const damage& d : cases) {
        SCOPED_TRACE(d.what);
        write_file("bad.db", d.file);
        EXPECT_FALSE(run("restore bad.db"));
        // A failed restore leaves the one existing multimap in place; the backup below shows its
        // bytes are unchanged.
        EXPECT_EQ(db.container_count(), 1u);
        ASSERT_TRUE(run("backup kept.db"));
        EXPECT_EQ(read_file("kept.db"), good);
        // kept.db is removed so each case starts without the previous one's file.
        std::remove("kept.db");
    }
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
