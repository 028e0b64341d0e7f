// The binary engine's database file: exact bytes of small databases, backup
// and restore of every kind, and files cut short or made hostile, which
// restore refuses with the database left as it was.
#include "binengine/bin_database_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/stat.h>

#include "tests/binengine/bin_test_util.h"
#include "tests/binengine/codec_test_util.h"
#include "tests/engine/temp_dir.h"

namespace binengine_test {
namespace {

using namespace std::string_literals;

using orin::db::nosql::backup_database;
using orin::db::nosql::load_bin_database_file;
using orin::db::nosql::put_bin_database_file;
using orin::db::nosql::nosql_db::testing::read_file;
using orin::db::nosql::nosql_db::testing::scoped_temp_dir;
using orin::db::nosql::nosql_db::testing::write_file;

// Serialises db into a fresh string with put_bin_database_file, so whole files can be compared in
// memory.
std::string file_of(const bin_database& db) {
    std::string out;
    put_bin_database_file(db, out);
    return out;
}

// Encodes a backup command record for path; the EXPECT_TRUE only reports a refused encoding, and
// out is returned either way.
std::string backup_record(std::string_view path) {
    std::string out;
    EXPECT_TRUE(orin::db::nosql::encode_backup(path, false, out));
    return out;
}

std::string restore_record(std::string_view path) {
    std::string out;
    EXPECT_TRUE(orin::db::nosql::encode_restore(path, false, out));
    return out;
}

// The listing of a database as text, "-" when it is empty.
std::string listing(bin_database& db) { return get_text(db, std::string(1, '\x02')); }

// A file head whose container count is 1 (4 magic bytes, a version byte of 0, the 8-byte
// little-endian count), followed by vkey 0; each case below appends its own record.
constexpr const char* one_record = "7176746d 00 0100000000000000 0000000000000000";

// An empty database writes only its head: 4 magic bytes, a zero version byte and an 8-byte count
// of zero containers.
TEST(bin_file, an_empty_database_is_13_bytes) {
    bin_database db;
    EXPECT_EQ(hex_of(file_of(db)), compact("7176746d 00 0000000000000000"));
}

// One container at vkey 0: the file's head, the vkey and the record.
TEST(bin_file, records_hold_the_header_and_the_kinds_body) {
    // A record is the kind's byte, the key descriptor, the value descriptor and the kind's body;
    // kinds without a value type store u08's 000100. Hash kinds write their slot count before the
    // entry count. A hashtable entry is its key widened to a sign-extended u64 followed by the key
    // at its own width, while a hashmap entry is key then value at their widths. Map, set and
    // multimap bodies run in ascending key order, so map i32 writes -1 (ffffffff) with 2 before 5
    // with 7.
    struct {
        const char* name;
        std::string create;
        std::initializer_list<const char*> fill;
        const char* record;
    } const cases[] = {
        {"empty vector of u16", create_record(contype::vector, type_code::u16), {}, "01 010100 000100 0000000000000000"},
        {"map i32 to i32",
         create_record(contype::map, type_code::i32, type_code::i32),
         {"ins 0 5 7", "ins 0 -1 2"},
         "07 020000 020000 0200000000000000 ffffffff 02000000 05000000 07000000"},
        {"hashtable of u08 with 256 slots",
         create_record(contype::hashtable, type_code::u08, type_code::u08, 256),
         {"ins 0 200", "ins 0 3"},
         "0b 000100 000100 0001000000000000 0200000000000000 0300000000000000 03 c800000000000000 c8"},
        {"empty hashmap u32 to u64 with 10 slots",
         create_record(contype::hashmap, type_code::u32, type_code::u64, 10),
         {},
         "0c 020100 030100 0a00000000000000 0000000000000000"},
        {"hashmap i08 to u08 with 256 slots",
         create_record(contype::hashmap, type_code::i08, type_code::u08, 256),
         {"ins 0 127 2", "ins 0 -128 1"},
         "0c 000000 000100 0001000000000000 0200000000000000 8001 7f02"},
        {"hashtable of i32 with 1000 slots: the entry's u64 sign-extended",
         create_record(contype::hashtable, type_code::i32, type_code::u08, 1000),
         {"ins 0 -2147483648"},
         "0b 020000 000100 e803000000000000 0100000000000000 00000080ffffffff 00000080"},
        {"trie: depth first in byte order",
         create_record(contype::trie, type_code::string),
         {"ins 0 ab", "ins 0 a", "ins 0 b"},
         "00 040202 000100 0300000000000000 010000000000000061 02000000000000006162 010000000000000062"},
        {"an empty string element",
         create_record(contype::vector, type_code::string),
         {"ins 0 last"},
         "01 040202 000100 0100000000000000 0000000000000000"},
        {"multimap: ascending keys, equal keys in insertion order",
         create_record(contype::multimap, type_code::u08, type_code::string),
         {"ins 0 1 x", "ins 0 1 y", "ins 0 0 z"},
         "0a 000100 040202 0300000000000000 00 01000000000000007a 01 010000000000000078 01 010000000000000079"},
        {"set of i32", create_record(contype::set, type_code::i32), {"ins 0 9", "ins 0 -2"},
         "06 020000 000100 0200000000000000 feffffff 09000000"},
        {"hashmap over a string key: its header, no slots, no entries",
         create_record(contype::hashmap, type_code::string, type_code::date, 99),
         {},
         "0c 040202 050203 0000000000000000 0000000000000000"},
    };
    // Strings are an 8-byte length followed by their bytes, so the empty string is an element
    // count of 1 and a length of 0. A hashmap over a string key writes 0 slots though 99 were
    // asked for.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bin_database db;
        ASSERT_TRUE(run(db, c.create));
        for (const char* line : c.fill) ASSERT_EQ(say(db, line), "-") << line;
        EXPECT_EQ(hex_of(file_of(db)), compact(std::string(one_record) + c.record));
    }
}

// A database holding every kind, several type pairs and a refused hash
// container, each with a few elements, at the even vkeys 0 to 28.
void fill_every_kind(bin_database& db) {
    // Each entry is created right after a u08 vector placeholder, so the placeholder takes an even
    // vkey and the container the odd one after it. Once the 15 placeholders at 0, 2, ..., 28 are
    // erased, the containers sit at the odd vkeys 1 to 29 with free gaps between them.
    struct {
        std::string create;
        std::initializer_list<const char*> fill;  // "#" stands for the vkey
    } const containers[] = {
        {create_record(contype::trie, type_code::string), {"ins # b", "ins # ab"}},
        {create_record(contype::vector, type_code::time), {"ins # last 12:00:01.5", "ins # last 00:00:00"}},
        {create_record(contype::stack, type_code::i08), {"ins # last -7", "ins # last 9"}},
        {create_record(contype::queue, type_code::string), {"ins # last x y", "ins # last"}},
        {create_record(contype::deque, type_code::float32), {"ins # first 1.5", "ins # last nan"}},
        {create_record(contype::heap, type_code::u16), {"ins # 9", "ins # 2", "ins # 5"}},
        {create_record(contype::set, type_code::date), {"ins # 2021-02-03", "ins # 1999-12-31"}},
        {create_record(contype::map, type_code::string, type_code::datetime), {"ins # k 2021-02-03T04:05:06.7"}},
        {create_record(contype::list, type_code::u64), {"ins # last 18446744073709551615", "ins # first 0"}},
        {create_record(contype::multiset, type_code::i64), {"ins # 3", "ins # 3", "ins # -1"}},
        {create_record(contype::multimap, type_code::float64, type_code::string), {"ins # 2 b", "ins # 2 a"}},
        {create_record(contype::hashtable, type_code::i16, type_code::u08, 65536), {"ins # -32768", "ins # 32767"}},
        {create_record(contype::hashmap, type_code::u32, type_code::float64, 64), {"ins # 63 -0.25"}},
        {create_record(contype::hashtable, type_code::time, type_code::u08, 5), {}},
        {create_record(contype::map, type_code::u08, type_code::i16), {"ins # 1 -1"}},
    };
    for (const auto& c : containers) {
        const std::uint64_t gap = create(db, contype::vector, type_code::u08);
        ASSERT_TRUE(run(db, c.create));
        for (std::string line : c.fill) {
            // Puts the vkey this container received, one past its placeholder, where the line has
            // #.
            line.replace(line.find('#'), 1, std::to_string(gap + 1));
            ASSERT_EQ(say(db, line), "-") << line;
        }
    }
    for (std::uint64_t gap = 0; gap < 30; gap += 2) ASSERT_TRUE(run(db, erase_record(gap)));
}

TEST(bin_file, backup_clear_restore_gives_back_every_kind_byte_for_byte) {
    scoped_temp_dir dir;
    bin_database db;
    fill_every_kind(db);
    // The listing is taken as text before the backup so that the restore can be checked against
    // it; backing up the restored database must then give the same file bytes.
    const std::string before = listing(db);
    ASSERT_TRUE(run(db, backup_record("a.db")));
    ASSERT_TRUE(run(db, clear_record()));
    ASSERT_EQ(listing(db), "-");
    ASSERT_TRUE(run(db, restore_record("a.db")));
    EXPECT_EQ(listing(db), before);
    ASSERT_TRUE(run(db, backup_record("b.db")));
    EXPECT_EQ(read_file("b.db"), read_file("a.db"));
    // vkey 1 is the trie, listed in byte order; vkey 7 is the queue whose second element is the
    // empty string, shown as ""; vkey 9 is the deque with its nan; vkey 25 is the u32 to double
    // hashmap.
    EXPECT_EQ(say(db, "get 1 all"), "string[ab,b]");
    EXPECT_EQ(say(db, "get 7 all"), "string[x,\"\"]");
    EXPECT_EQ(say(db, "get 9 all"), "float[1.5,nan]");
    EXPECT_EQ(say(db, "get 25 value 63"), "double[-0.25]");
    // The stored vkeys are taken again; the free ones come first, lowest first.
    EXPECT_EQ(create(db, contype::stack, type_code::u08), 0u);
    EXPECT_EQ(create(db, contype::stack, type_code::u08), 2u);
}

TEST(bin_file, a_refused_hash_container_comes_back_at_its_vkey) {
    scoped_temp_dir dir;
    bin_database db;
    create(db, contype::vector, type_code::u08);
    create(db, contype::vector, type_code::u08);
    // Vkeys 0 and 1 are placeholders, so the string-keyed hashmap lands at 2; erasing 0 then
    // leaves a gap in front of it that the backup must carry across.
    ASSERT_EQ(create(db, contype::hashmap, type_code::string, type_code::date, 10), 2u);
    ASSERT_TRUE(run(db, erase_record(0)));
    ASSERT_TRUE(run(db, backup_record("h.db")));
    ASSERT_TRUE(run(db, clear_record()));
    ASSERT_TRUE(run(db, restore_record("h.db")));
    // The restored hashmap keeps vkey 2 and a count of 0 though 10 slots were asked for, and it
    // still refuses inserts.
    EXPECT_EQ(say(db, "kvs 2"), "u64[2] string[0x2] u64[0] string[hmap] string[string] string[date]");
    EXPECT_EQ(say(db, "get 2 count"), "u64[0]");
    EXPECT_EQ(say(db, "ins 2 k 2021-01-01"), "false");
}

// A database's hash tables stay within its own limit, and a restore weighs
// the database it builds: a file may replace a big table by another.
TEST(bin_file, restore_weighs_the_tables_of_the_database_it_builds) {
    scoped_temp_dir dir;
    constexpr std::uint64_t limit = std::uint64_t{1} << 20;  // bytes
    constexpr std::uint64_t slots = 80'000;                    // about 0.6 of the limit
    bin_database db(limit);
    ASSERT_EQ(create(db, contype::hashtable, type_code::u32, type_code::u08, slots), 0u);
    // Two tables of 80,000 slots pass the limit, so the second create answers ~0, the value create
    // gives for a refusal.
    EXPECT_EQ(create(db, contype::hashtable, type_code::u32, type_code::u08, slots), ~std::uint64_t{0});
    ASSERT_TRUE(run(db, backup_record("one.db")));
    // Restoring one.db replaces the table instead of adding to it, so the single table it builds
    // fits the limit.
    EXPECT_TRUE(run(db, restore_record("one.db")));

    bin_database big;
    // big is built with no limit passed, so it can hold a table of 160,000 slots, twice the first;
    // restored into db, that table passes db's limit.
    ASSERT_EQ(create(big, contype::hashtable, type_code::u32, type_code::u08, 2 * slots), 0u);
    ASSERT_TRUE(run(big, backup_record("two.db")));
    EXPECT_FALSE(run(db, restore_record("two.db")));
    // The refused restore leaves db's 80,000-slot table at vkey 0.
    EXPECT_EQ(say(db, "kvs 0"), "u64[0] string[0x0] u64[80000] string[htable] string[u32] string[u08]");
}

// Every cut of a real backup is refused, and restore leaves the database as
// it was.
TEST(bin_file, every_truncation_is_refused) {
    bin_database source;
    fill_every_kind(source);
    const std::string whole = file_of(source);
    // Lengths from 0 up to one byte short of the file, each loaded into a fresh database, must all
    // be refused.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        bin_database fresh;
        EXPECT_FALSE(load_bin_database_file(fresh, std::string_view(whole).substr(0, length)));
    }
    bin_database fresh;
    // The uncut file loads and writes back to the very same bytes.
    EXPECT_TRUE(load_bin_database_file(fresh, whole));
    EXPECT_EQ(file_of(fresh), whole);
}

TEST(bin_file, a_failed_restore_leaves_the_database_as_it_was) {
    scoped_temp_dir dir;
    bin_database source;
    fill_every_kind(source);
    const std::string whole = file_of(source);
    write_file("cut.db", whole.substr(0, whole.size() - 1));
    bin_database db;
    create(db, contype::set, type_code::i32);
    ASSERT_EQ(say(db, "ins 0 4"), "-");
    // The set holding 4 is serialised before the restore so its bytes can be compared after it.
    const std::string before = file_of(db);
    EXPECT_FALSE(run(db, restore_record("cut.db")));
    EXPECT_EQ(file_of(db), before);
}

// Files from outside: counts, lengths, codes and vkeys that do not fit.
TEST(bin_file, hostile_files_are_refused) {
    // Hand-built files start from this head of magic and version byte 0; the lambda writes an
    // 8-byte little-endian field.
    const std::string head = "qvtm" + std::string(1, '\0');
    const auto u64 = [](std::uint64_t v) {
        std::string out(8, '\0');
        for (int i = 0; i < 8; ++i) out[i] = static_cast<char>(v >> (8 * i));
        return out;
    };
    // vector_u08 is kind 1 with u08 key and value descriptors (000100); string_vector swaps in the
    // string key's 040202.
    const std::string vector_u08 = "\x01\x00\x01\x00\x00\x01\x00"s;
    const std::string string_vector = "\x01\x04\x02\x02\x00\x01\x00"s;
    struct {
        const char* name;
        std::string file;
    } const cases[] = {
        {"count of 2^64 - 1", head + u64(~std::uint64_t{0})},
        {"more records than bytes", head + u64(2) + u64(0) + vector_u08 + u64(0)},
        {"element count of 2^64 - 1", head + u64(1) + u64(0) + vector_u08 + u64(~std::uint64_t{0})},
        {"string length past the end", head + u64(1) + u64(0) + string_vector + u64(1) + u64(1'000'000'000)},
        {"contype 13", head + u64(1) + u64(0) + "\x0d"s + vector_u08.substr(1) + u64(0)},
        {"key descriptor of no type", head + u64(1) + u64(0) + "\x01\x00\x01\x01\x00\x01\x00"s + u64(0)},
        {"key descriptor past the table", head + u64(1) + u64(0) + "\x01\x09\x09\x09\x00\x01\x00"s + u64(0)},
        {"value descriptor past the table", head + u64(1) + u64(0) + "\x07\x00\x01\x00\xff\xff\xff"s + u64(0)},
        {"vkey of the slot count", head + u64(1) + u64(bin_database::slot_count) + vector_u08 + u64(0)},
        {"vkey of 2^64 - 1", head + u64(1) + u64(~std::uint64_t{0}) + vector_u08 + u64(0)},
        {"repeated vkey", head + u64(2) + u64(5) + vector_u08 + u64(0) + u64(5) + vector_u08 + u64(0)},
        {"u08 hashtable of 300 slots", head + u64(1) + u64(0) + "\x0b\x00\x01\x00\x00\x01\x00"s + u64(300) + u64(0)},
        {"hashtable of 2^61 slots",
         head + u64(1) + u64(0) + "\x0b\x03\x01\x00\x00\x01\x00"s + u64(std::uint64_t{1} << 61) + u64(0)},
        {"refused hash container with entries",
         head + u64(1) + u64(0) + "\x0b\x02\x02\x01\x00\x01\x00"s + u64(0) + u64(1) + u64(0)},
        {"another version", "qvtm" + std::string(1, '\1') + u64(0)},
        {"another magic", "qvtn" + std::string(1, '\0') + u64(0)},
    };
    // The u08 hashtable's 300 slots exceed its 256 keys, the 2^61-slot table has a u64 key
    // (030100), and the refused container is a hashtable whose key descriptor 020201 is float32's,
    // yet its file lists one entry. Each file goes into a fresh database and must be refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bin_database fresh;
        EXPECT_FALSE(load_bin_database_file(fresh, c.file));
    }
}

TEST(bin_file, restore_messages_and_refusals_before_reading) {
    scoped_temp_dir dir;
    // v1.db has version byte 1, bad.db another magic, magic.db only the 4 magic bytes, and
    // folder.db is a directory, which restore refuses without printing.
    write_file("v1.db", "qvtm" + std::string(1, '\1') + std::string(8, '\0'));
    write_file("bad.db", "qvtx" + std::string(9, '\0'));
    write_file("magic.db", "qvtm");
    ASSERT_EQ(::mkdir("folder.db", 0700), 0);
    struct {
        const char* path;
        const char* printed;
    } const cases[] = {
        {"missing.db", "not exists file named missing.db\n"},
        {"v1.db", "the vyr's struct database binary file 'v1.db' is unsupport verion!\n"},
        {"bad.db", "the file 'bad.db' is not normative vyr's struct database binary file!\n"},
        {"magic.db", "the file 'magic.db' is not normative vyr's struct database binary file!\n"},
        {"folder.db", ""},
    };
    bin_database db;
    create(db, contype::queue, type_code::u32);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ::testing::internal::CaptureStdout();
        EXPECT_FALSE(run(db, restore_record(c.path)));
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.printed);
        // The queue created before stays the database's only container after every refusal.
        EXPECT_EQ(db.container_count(), 1u);
    }
    EXPECT_FALSE(run(db, "\x06\x05\x00" "abc"s));  // path length past the body
}

TEST(bin_file, backup_never_overwrites) {
    scoped_temp_dir dir;
    // The existing file holds "keep", so any overwrite would show in its bytes.
    write_file("taken.db", "keep");
    bin_database db;
    create(db, contype::deque, type_code::u08);
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(run(db, backup_record("taken.db")));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "exists file named taken.db\n");
    EXPECT_EQ(read_file("taken.db"), "keep");
    // An empty path is refused, as is a path holding a NUL byte below.
    EXPECT_FALSE(run(db, backup_record("")));
    EXPECT_FALSE(run(db, "\x07\x01\x00"s));  // path length past the body
    EXPECT_FALSE(run(db, backup_record(std::string("a\0b", 3))));
    EXPECT_TRUE(run(db, backup_record("new.db")));
    // One empty deque: the 13-byte head, an 8-byte vkey, 7 bytes of kind and descriptors, and an
    // 8-byte element count of 0.
    EXPECT_EQ(read_file("new.db").size(), 13u + 8 + 7 + 8);
}

}  // namespace
}  // namespace binengine_test
