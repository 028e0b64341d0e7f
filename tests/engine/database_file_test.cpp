/*
 * Exercises backup and restore of a whole database through the command dispatcher: "backup" writes
 * the containers it accepts to a new file, and "restore" replaces the database with a file's
 * contents. Helpers make distinct sample keys and values per element type, fill map containers
 * through map_adt, and check them after a restore. u64_bytes, map_record and database_file
 * assemble file bytes by hand so that damaged files can be fed to restore. The fixture gives each
 * test a scoped_temp_dir, a database and one result_set that every command overwrites.
 */
#include "engine/database_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>

#include "containers/element_codec.h"
#include "containers/map_adt.h"
#include "core/date_time.h"
#include "engine/command_dispatcher.h"
#include "platform/scalable_rw_lock.h"
#include "fake_container.h"
#include "result_reading.h"
#include "temp_dir.h"

namespace orin::db::nosql::nosql_db {
namespace {

using testing::add_fake;
using testing::fake_container;
using testing::read_file;
using testing::scoped_temp_dir;
using testing::u64_cell;
using testing::write_file;

// Sample keys and values: distinct per index, strings rich in edge bytes.
template <typename T>
T sample(int i) {
    // The text is built in a std::string whose append takes an explicit length, so the embedded
    // NUL byte survives; for i = 3 the key is "k3" followed by the four edge bytes, six bytes in
    // all.
    if constexpr (std::is_same_v<T, orin::xstr>) {
        std::string text = "k";
        text += std::to_string(i);
        text.append("\0\x7f\x80\xff", 4);
        orin::xstr out;
        // resize answers a writable buffer of the new size here, which memcpy fills byte for byte.
        std::memcpy(out.resize(text.size(), 0), text.data(), text.size());
        return out;
    } else if constexpr (std::is_same_v<T, orin::date>) {
        // Day 28 exists in every month, and the month cycles through 1 to 12; i = 13 gives
        // February of 2013.
        return orin::date(static_cast<std::uint16_t>(2000 + i), static_cast<std::uint8_t>(1 + i % 12), 28);
    } else if constexpr (std::is_same_v<T, orin::time>) {
        // The fraction 999'999'000 + i stays below one billion for every index used here, the
        // largest being 104.
        return orin::time(static_cast<std::uint8_t>(i % 24), 59, 1, static_cast<std::uint32_t>(999'999'000 + i));
    } else if constexpr (std::is_same_v<T, orin::date_time>) {
        return orin::date_time(sample<orin::date>(i), sample<orin::time>(i));
    } else if constexpr (std::is_floating_point_v<T>) {
        // Multiples of -1.5 are exact in binary, so the exact == in same still holds after a round
        // trip; i = 3 gives -4.5.
        return static_cast<T>(i) * static_cast<T>(-1.5);
    } else {
        // Narrow types wrap: as u08 values, indexes 100 to 104 give 3700 to 3848, which become
        // 116, 153, 190, 227 and 8, still distinct.
        return static_cast<T>(i * 37);
    }
}

// xstr values are compared by their bytes and the date and time types through field_equal; these
// non-template overloads win over the generic template.
bool same(const orin::xstr& a, const orin::xstr& b) { return a.view() == b.view(); }
bool same(const orin::date& a, const orin::date& b) { return orin::field_equal(a, b); }
bool same(const orin::time& a, const orin::time& b) { return orin::field_equal(a, b); }
bool same(const orin::date_time& a, const orin::date_time& b) { return orin::field_equal(a, b); }
template <typename T>
bool same(const T& a, const T& b) {
    // Exact equality, floats included.
    return a == b;
}

constexpr int sample_count = 5;

template <typename K, typename V>
map_adt<K, V>* as_map(ab_adt* container) {
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
    // void; a mismatch is reported and the cast still happens.
    EXPECT_NE(container, nullptr);
    EXPECT_EQ(container->kind(), "map");
    EXPECT_EQ(container->key_desc, orin::desc_for<K>());
    EXPECT_EQ(container->value_desc, orin::desc_for<V>());
    return static_cast<map_adt<K, V>*>(container);
}

template <typename K, typename V>
void fill_map(ab_adt* container) {
    map_adt<K, V>* map = as_map<K, V>(container);
    // Values use index i + 100 so that a value is never the sample of its own key's index; each
    // insert must answer true.
    for (int i = 0; i < sample_count; ++i) ASSERT_TRUE(map->ins_plain(sample<K>(i), sample<V>(i + 100)));
}

template <typename K, typename V>
void expect_filled_map(ab_adt* container) {
    ASSERT_NE(container, nullptr);
    map_adt<K, V>* map = as_map<K, V>(container);
    EXPECT_EQ(map->size(), static_cast<std::uint64_t>(sample_count));
    for (int i = 0; i < sample_count; ++i) {
        SCOPED_TRACE("element " + std::to_string(i));
        orin::xvector<V> values;
        // A map holds one value per key, so get_value must fill exactly one element.
        ASSERT_TRUE(map->get_value(sample<K>(i), values));
        ASSERT_EQ(values.size, 1u);
        EXPECT_TRUE(same(values[0], sample<V>(i + 100)));
    }
}

class DatabaseFile : public ::testing::Test {
protected:
    bool run(std::string_view command) {
        // Clearing the answer first means it only ever holds the last command's result.
        answer.destroy();
        return command_dispatcher(db, command.data(), command.size(), answer);
    }

    // Runs a command and answers what it printed.
    std::string run_printing(std::string_view command, bool& done) {
        ::testing::internal::CaptureStdout();
        done = run(command);
        // Flushing before reading the capture makes sure buffered stdio output is included.
        std::fflush(stdout);
        return ::testing::internal::GetCapturedStdout();
    }

    // Creates a container and answers its vkey.
    std::uint64_t create(std::string_view command) {
        EXPECT_TRUE(run(command)) << command;
        // A successful create answers two columns with the vkey in the first cell of the first;
        // any other answer gives slot_count, which is never a valid vkey, so a comparison with an
        // expected vkey fails.
        return answer.count == 2 ? u64_cell(answer[0], 0) : database::slot_count;
    }

    scoped_temp_dir dir;
    database db;
    result_set answer;
};

TEST_F(DatabaseFile, AnEmptyDatabaseIsThirteenBytes) {
    // The 13 bytes are the 4-byte magic, one zero byte and an 8-byte zero container count, the
    // same header database_file builds below.
    ASSERT_TRUE(run("backup empty.db"));
    EXPECT_EQ(read_file("empty.db"), std::string("qvtm\0\0\0\0\0\0\0\0\0", 13));
    // A container added after the backup shows that restore replaces the contents rather than
    // merging into them.
    create("create set i32");
    ASSERT_TRUE(run("restore empty.db"));
    EXPECT_EQ(db.container_count(), 0u);
}

TEST_F(DatabaseFile, MapsComeBackAtTheirVkeysWithNamesKeysAndValues) {
    struct placed {
        std::uint64_t vkey;
        std::string command;
        void (*fill)(ab_adt*);
        void (*check)(ab_adt*);
    };
    // The vkeys are out of creation order with gaps between them, and three of the maps carry
    // names, one quoted with spaces.
    const placed maps[] = {
        {3, "create map string datetime a", fill_map<orin::xstr, orin::date_time>,
         expect_filled_map<orin::xstr, orin::date_time>},
        {9, "create map i32 string", fill_map<std::int32_t, orin::xstr>, expect_filled_map<std::int32_t, orin::xstr>},
        {4, "create map date i64 \"the date map\"", fill_map<orin::date, std::int64_t>,
         expect_filled_map<orin::date, std::int64_t>},
        {5, "create map time float", fill_map<orin::time, float>, expect_filled_map<orin::time, float>},
        {6, "create map datetime u08 dt", fill_map<orin::date_time, std::uint8_t>,
         expect_filled_map<orin::date_time, std::uint8_t>},
        {7, "create map float double", fill_map<float, double>, expect_filled_map<float, double>},
        {8, "create map u64 time", fill_map<std::uint64_t, orin::time>, expect_filled_map<std::uint64_t, orin::time>},
        {10, "create map double date", fill_map<double, orin::date>, expect_filled_map<double, orin::date>},
    };
    for (const placed& p : maps) {
        // Moving a free vkey to the front of the free list makes the following create take it.
        ASSERT_TRUE(db.move_free_to_front(p.vkey));
        ASSERT_EQ(create(p.command), p.vkey);
        p.fill(db.container_at(p.vkey));
    }
    ASSERT_TRUE(run("backup \"maps file.db\""));
    // Clearing first means every container found afterwards came from the file.
    ASSERT_TRUE(run("clear"));
    ASSERT_TRUE(run("restore \"maps file.db\""));

    EXPECT_EQ(db.container_count(), std::size(maps));
    for (const placed& p : maps) {
        SCOPED_TRACE(p.command);
        p.check(db.container_at(p.vkey));
    }
    // The named maps are "a", "the date map" and "dt".
    EXPECT_EQ(db.named_count(), 3u);
    ASSERT_NE(db.find_name("a", 1), nullptr);
    EXPECT_EQ(db.find_name("a", 1)->vkey, 3u);
    ASSERT_NE(db.find_name("the date map", 12), nullptr);
    EXPECT_EQ(db.find_name("the date map", 12)->vkey, 4u);
    EXPECT_EQ(db.name_at(9), nullptr);
    EXPECT_EQ(create("create set i32"), 0u);  // the lowest free vkey again

    // The restored database writes the same file again.
    ASSERT_TRUE(run("erase 0"));
    ASSERT_TRUE(run("backup again.db"));
    EXPECT_EQ(read_file("again.db"), read_file("maps file.db"));
}

TEST_F(DatabaseFile, RefusedHashContainersAreLeftOutOfTheFileAndItsCount) {
    // These creates place the hashmap at vkey 0, the map at 1 and the hashtable at 2; only the map
    // is written, and the restore keeps its vkey.
    create("create hashmap string i32 10");
    create("create map i32 i32 m");
    create("create hashtable double 4");
    ASSERT_TRUE(run("backup stubs.db"));
    ASSERT_TRUE(run("restore stubs.db"));
    EXPECT_EQ(db.container_count(), 1u);
    ASSERT_NE(db.container_at(1), nullptr);
    EXPECT_EQ(db.container_at(1)->kind(), "map");
}

TEST_F(DatabaseFile, BackupNeverOverwritesAFile) {
    create("create map i32 i32");
    write_file("taken.db", "precious");
    bool done = true;
    // An existing file, whatever it holds, makes backup print a message and answer false without
    // touching it.
    EXPECT_EQ(run_printing("backup taken.db", done), "exists file named taken.db\n");
    EXPECT_FALSE(done);
    EXPECT_EQ(read_file("taken.db"), "precious");

    ASSERT_TRUE(run("backup twice.db"));
    const std::string first = read_file("twice.db");
    // Even a database that changed since the first backup may not replace it.
    create("create map i32 i32");
    EXPECT_EQ(run_printing("backup twice.db", done), "exists file named twice.db\n");
    EXPECT_FALSE(done);
    EXPECT_EQ(read_file("twice.db"), first);
}

TEST_F(DatabaseFile, BackupRefusalsWithoutAMessage) {
    // A missing or extra argument, a directory that does not exist and a name with an escaped NUL
    // byte are all refused in silence.
    for (std::string_view command : {"backup", "backup a b", "backup no_such_dir/x.db", "backup \"a\\x00b\""}) {
        SCOPED_TRACE(std::string(command));
        bool done = true;
        EXPECT_EQ(run_printing(command, done), "");
        EXPECT_FALSE(done);
    }
    // No file named "a" may appear, so a name holding a NUL byte is not cut short at it.
    EXPECT_FALSE(std::filesystem::exists("a"));
}

TEST_F(DatabaseFile, AFailedWriteAnswersFalseAndRemovesThePartialFile) {
    // A 64 KiB payload cannot fit under the 1024-byte file size limit set below, so the write
    // fails part way.
    auto* big = new fake_container;
    big->payload.assign(64 * 1024, 'x');
    add_fake(db, big);
    // Going over RLIMIT_FSIZE raises SIGXFSZ, which would end the process; with it ignored, the
    // write fails with an error that backup can see.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool done = run("backup full.db");
    // The former limit comes back right after the backup, before any check, so later tests can
    // write files again.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &previous), 0);
    EXPECT_FALSE(done);
    EXPECT_FALSE(std::filesystem::exists("full.db"));
}

struct message_case {
    std::string name;
    std::string bytes;  // empty name: no file at all
    std::string message;
};

TEST_F(DatabaseFile, RefusalsBeforeClearingPrintAndLeaveTheDatabase) {
    // Differs from a valid empty-database header only in its fifth byte, which restore reads as
    // the version.
    const std::string header_v1("qvtm\x01\0\0\0\0\0\0\0\0", 13);
    const message_case cases[] = {
        {"missing.db", "", "not exists file named missing.db\n"},
        {"magic.db", std::string("qvtx\0\0\0\0\0\0\0\0\0", 13),
         "the file 'magic.db' is not normative vyr's struct database binary file!\n"},
        {"short.db", "qvt", "the file 'short.db' is not normative vyr's struct database binary file!\n"},
        {"noversion.db", "qvtm", "the file 'noversion.db' is not normative vyr's struct database binary file!\n"},
        {"v1.db", header_v1, "the vyr's struct database binary file 'v1.db' is unsupport verion!\n"},
    };
    // A named container that each refusal below must leave in place.
    create("create map i32 string keep");
    for (const message_case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty byte string means no file is written, which gives the missing-file case.
        if (!c.bytes.empty()) write_file(c.name, c.bytes);
        bool done = true;
        EXPECT_EQ(run_printing("restore " + c.name, done), c.message);
        EXPECT_FALSE(done);
        EXPECT_EQ(db.container_count(), 1u);
        EXPECT_NE(db.find_name("keep", 4), nullptr);
    }
    std::filesystem::create_directory("folder.db");
    // Missing or extra arguments and paths that name directories are refused without a message.
    for (std::string_view command : {"restore", "restore a b", "restore folder.db", "restore ."}) {
        SCOPED_TRACE(std::string(command));
        bool done = true;
        EXPECT_EQ(run_printing(command, done), "");
        EXPECT_FALSE(done);
    }
    EXPECT_EQ(db.container_count(), 1u);
}

// Files that are no database file are refused before the database lock is
// wanted: this thread holds it shared throughout, so a restore that asked
// for it (exclusively) would never return. A FIFO without a writer and a
// device are not waited on or read; a sparse 2 GB file is refused by its
// first bytes.
TEST_F(DatabaseFile, FilesThatAreNoDatabaseFileAreRefusedWithoutTheLock) {
    create("create map i32 string keep");
    ASSERT_EQ(::mkfifo("pipe.db", 0600), 0);
    write_file("sparse.db", "");
    // std::uintmax_t{2} << 30 is 2 GiB; resize_file extends the empty file with zero bytes, so its
    // first bytes cannot match the magic.
    std::filesystem::resize_file("sparse.db", std::uintmax_t{2} << 30);
    const message_case cases[] = {
        {"pipe.db", "", ""},
        {"/dev/zero", "", ""},
        {"sparse.db", "", "the file 'sparse.db' is not normative vyr's struct database binary file!\n"},
    };
    // The shared guard stays held for the whole loop, so each restore below must answer before it
    // would ever want the lock.
    orin::platform::scalable_shared_guard reading(db.lock);
    for (const message_case& c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::internal::CaptureStdout();
        // restore is called directly with the whole command text; its length is the 8 characters
        // of "restore " plus the name, e.g. 15 for pipe.db.
        EXPECT_FALSE(restore(db, ("restore " + c.name).data(), c.name.size() + 8));
        std::fflush(stdout);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.message);
        EXPECT_EQ(db.container_count(), 1u);
    }
}

// Little-endian pieces of hand-made files.
std::string u64_bytes(std::uint64_t v) {
    std::string out;
    // put_u64 appends the value as eight bytes.
    put_u64(out, v);
    return out;
}

// A record is the u64 name length and name, the u64 vkey, the u64 kind length and kind, a 3-byte
// key descriptor, a 3-byte value descriptor and the body; by default both descriptors are the same
// three bytes and the body is eight zero bytes.
std::string map_record(std::string_view name, std::uint64_t vkey, std::string_view kind = "map",
                       std::string_view key_desc = std::string_view("\x02\x00\x00", 3),
                       std::string_view body = std::string_view("\0\0\0\0\0\0\0\0", 8)) {
    std::string out = u64_bytes(name.size());
    out += name;
    out += u64_bytes(vkey);
    out += u64_bytes(kind.size());
    out += kind;
    out += key_desc;
    out += std::string_view("\x02\x00\x00", 3);
    out += body;
    return out;
}

std::string database_file(std::uint64_t count, const std::string& records) {
    // A header is the magic, one zero byte and the u64 container count, followed by the records as
    // given.
    return std::string("qvtm\0", 5) + u64_bytes(count) + records;
}

TEST_F(DatabaseFile, DamagedFilesFailAndLeaveTheDatabaseAsItWas) {
    // Only good.db is valid; the others hold a repeated vkey, a vkey of slot_count or more, a kind
    // that is misspelt or refused, a key descriptor changed in its first or second byte, a count
    // the records do not meet, a repeated name, the u64 5 in place of the body, and a name length
    // far beyond the file.
    const message_case cases[] = {
        {"good.db", database_file(2, map_record("", 3) + map_record("a", 9)), ""},
        {"twice.db", database_file(2, map_record("", 3) + map_record("", 3)), ""},
        {"far.db", database_file(1, map_record("", database::slot_count)), ""},
        {"huge_vkey.db", database_file(1, map_record("", ~std::uint64_t{0})), ""},
        {"kind.db", database_file(1, map_record("", 0, "mapp")), ""},
        {"stub.db", database_file(1, map_record("", 0, "hashmap_not_allowed")), ""},
        {"type.db", database_file(1, map_record("", 0, "map", std::string_view("\x07\x00\x00", 3))), ""},
        {"loose_type.db", database_file(1, map_record("", 0, "map", std::string_view("\x02\x09\x00", 3))), ""},
        {"count.db", database_file(3, map_record("", 0)), ""},
        {"huge_count.db", database_file(~std::uint64_t{0}, map_record("", 0)), ""},
        {"names.db", database_file(2, map_record("n", 0) + map_record("n", 1)), ""},
        {"body.db", database_file(1, map_record("", 0, "map", std::string_view("\x02\x00\x00", 3), u64_bytes(5))), ""},
        {"name_length.db", database_file(1, u64_bytes(~std::uint64_t{0} - 3) + "x"), ""},
    };
    create("create set i32 \"kept\"");
    std::string before;
    // The encoding before any restore serves as a fingerprint: equal bytes afterwards mean nothing
    // changed.
    put_database_file(db, before);
    for (const message_case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(c.name, c.bytes);
        bool done = false;
        // Neither the valid nor the damaged files print anything.
        EXPECT_EQ(run_printing("restore " + c.name, done), "");
        std::string after;
        put_database_file(db, after);
        if (c.name == "good.db") {
            EXPECT_TRUE(done);
            EXPECT_EQ(db.container_count(), 2u);
            ASSERT_NE(db.find_name("a", 1), nullptr);
            EXPECT_EQ(db.find_name("a", 1)->vkey, 9u);
            // The valid file restores to contents that encode back to the very same bytes.
            EXPECT_EQ(after, c.bytes);
            // Going back to the single "kept" set, created again at vkey 0, makes before describe
            // the database once more for the next case.
            ASSERT_TRUE(run("clear"));
            create("create set i32 \"kept\"");
            continue;
        }
        EXPECT_FALSE(done);
        EXPECT_TRUE(after == before);
        EXPECT_NE(db.find_name("kept", 4), nullptr);
    }
}

TEST_F(DatabaseFile, AFileCutAtAnyByteFailsCleanly) {
    create("create map string string \"the map\"");
    fill_map<orin::xstr, orin::xstr>(db.container_at(0));
    create("create map i16 datetime");
    fill_map<std::int16_t, orin::date_time>(db.container_at(1));
    ASSERT_TRUE(run("backup whole.db"));
    const std::string whole = read_file("whole.db");
    // The file must hold more than its 13-byte header, so some cuts fall inside the records.
    ASSERT_GT(whole.size(), 13u);
    // Every prefix from zero bytes up to one byte short of the whole file is tried.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE("cut at " + std::to_string(length));
        const std::string name = "cut" + std::to_string(length) + ".db";
        write_file(name, std::string_view(whole).substr(0, length));
        ::testing::internal::CaptureStdout();
        const bool done = run("restore " + name);
        ::testing::internal::GetCapturedStdout();
        EXPECT_FALSE(done);
        EXPECT_EQ(db.container_count(), 2u);
        std::remove(name.c_str());
    }
    std::string kept;
    put_database_file(db, kept);
    // No cut file changed the database, so it still encodes to the file it was backed up to.
    EXPECT_TRUE(kept == whole);
    ASSERT_TRUE(run("restore whole.db"));
    expect_filled_map<orin::xstr, orin::xstr>(db.container_at(0));
    expect_filled_map<std::int16_t, orin::date_time>(db.container_at(1));
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
