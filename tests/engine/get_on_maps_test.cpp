// get through the command dispatcher on maps, one table per family of key
// types: every answer's column name, type and cells, and the commands that
// answer false or true with no column.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "containers/adt.h"
#include "core/cell_value.h"
#include "core/result_set.h"
#include "engine/command_dispatcher.h"
#include "engine/database.h"

namespace orin::db::nosql::nosql_db {
namespace {

// Builds an expected cell with set_cell_value, so check can compare it byte for byte with the
// answer's cell.
template <typename T>
result_cell cell(const T& value) {
    result_cell c;
    set_cell_value(c, value);
    return c;
}

// Takes an explicit length, so a 65535-byte key or bytes such as a backslash survive unchanged.
result_cell text(std::string_view bytes) {
    result_cell c;
    set_cell_text(c, bytes.data(), bytes.size());
    return c;
}

// These are the descriptors the count and name queries are expected to answer with. u64_type
// equals the u64 descriptor used for u64 keys below.
constexpr type_desc u64_type{3, 1, 0};
constexpr type_desc text_type{4, 2, 2};

// column means true with one column. no_column means true with no columns. refused means the
// dispatcher answered false.
enum class outcome { column, no_column, refused };

struct get_case {
    std::string command;
    outcome expected;
    type_desc type{};
    std::vector<result_cell> rows{};
};

get_case column(std::string command, type_desc type, std::vector<result_cell> rows) {
    return {std::move(command), outcome::column, type, std::move(rows)};
}
get_case no_column(std::string command) { return {std::move(command), outcome::no_column}; }
get_case refused(std::string command) { return {std::move(command), outcome::refused}; }

class GetOnMaps : public ::testing::Test {
protected:
    // Each test gets a fresh database, so the maps one test creates are absent in the others.
    database db;

    // Runs "create map <types> <name>" and answers the new map's interface.
    template <typename K, typename V>
    adt<K, V>& create_map(std::string_view types_and_name) {
        const std::string command = "create map " + std::string(types_and_name);
        result_set answer;
        EXPECT_TRUE(command_dispatcher(db, command.data(), command.size(), answer)) << command;
        // The create answer carries the new vkey in its first cell. The static_cast relies on the
        // created kind and types matching adt<K, V>.
        const std::uint64_t vkey = cell_value<std::uint64_t>(answer[0].cells[0]);
        return static_cast<adt<K, V>&>(*db.container_at(vkey));
    }

    void check(const std::vector<get_case>& cases) {
        for (const get_case& c : cases) {
            SCOPED_TRACE(c.command);
            result_set answer;
            const bool ok = command_dispatcher(db, c.command.data(), c.command.size(), answer);
            // Both column and no_column expect true from the dispatcher. Only refused expects
            // false.
            ASSERT_EQ(ok, c.expected != outcome::refused);
            // A refused or empty answer must leave no column behind.
            if (c.expected != outcome::column) {
                EXPECT_EQ(answer.count, 0u);
                continue;
            }
            ASSERT_EQ(answer.count, 1u);
            const result_column& got = answer[0];
            EXPECT_TRUE(got.name.is_empty());
            EXPECT_EQ(got.type, c.type);
            ASSERT_EQ(got.row_count(), c.rows.size());
            for (std::size_t i = 0; i < c.rows.size(); ++i) {
                SCOPED_TRACE("row " + std::to_string(i));
                // Every value byte is compared, not just the type's width, so expected and actual
                // cells must match in full.
                for (int b = 0; b < result_cell::value_bytes; ++b) {
                    EXPECT_EQ(got.cells[i].value[b], c.rows[i].value[b]) << "byte " << b;
                }
                EXPECT_EQ(cell_text(got.cells[i]), cell_text(c.rows[i]));
                // Text must be present on both sides or on neither, so an empty text cell is not
                // mistaken for a value cell.
                EXPECT_EQ(got.cells[i].text == nullptr, c.rows[i].text == nullptr);
            }
        }
    }
};

TEST_F(GetOnMaps, SignedIntegerKeys) {
    // Integer keys are filled directly through ins_plain, so these rows test only the get path.
    auto& m8 = create_map<std::int8_t, orin::xstr>("i08 string m8");
    for (const auto& [k, v] : std::vector<std::pair<std::int8_t, const char*>>{{-1, "neg"}, {1, "one"}, {44, "x"}}) {
        orin::xstr value;
        value.assign(v);
        ASSERT_TRUE(m8.ins_plain(k, value));
    }
    auto& m16 = create_map<std::int16_t, std::int64_t>("i16 i64 m16");
    ASSERT_TRUE(m16.ins_plain(4464, -1));
    ASSERT_TRUE(m16.ins_plain(-32768, 7));
    auto& m32 = create_map<std::int32_t, std::int32_t>("i32 i32 m32");
    ASSERT_TRUE(m32.ins_plain(INT32_MAX, -2));
    ASSERT_TRUE(m32.ins_plain(-16, 5));
    auto& m64 = create_map<std::int64_t, double>("i64 double m64");
    ASSERT_TRUE(m64.ins_plain(INT64_MIN, 1.5));
    ASSERT_TRUE(m64.ins_plain(-1, -0.0));

    const type_desc i08{0, 0, 0}, i16{1, 0, 0}, i32{2, 0, 0}, i64{3, 0, 0};
    // 8- and 16-bit keys wrap: 300 finds 44, 0xFF finds −1, 70000 finds 4464 and 0x8000 finds
    // −32768. Out-of-range tokens for i32 and i64 keys are expected to land on the type's limit
    // instead, so 2147483648 finds INT32_MAX. An empty eq reads 0, which m8 lacks. Words are
    // matched loosely: e acts as eq and coins as count, while GT and "" find nothing.
    check({
        column(R"(get "m8" all)", i08, {cell<std::int8_t>(-1), cell<std::int8_t>(1), cell<std::int8_t>(44)}),
        column(R"(get "m8" eq 300)", i08, {cell<std::int8_t>(44)}),
        column(R"(get "m8" e 0xFF)", i08, {cell<std::int8_t>(-1)}),
        column(R"(get "m8" value 300)", text_type, {text("x")}),
        column(R"(get "m8" max)", i08, {cell<std::int8_t>(44)}),
        column(R"(get "m8" min)", i08, {cell<std::int8_t>(-1)}),
        column(R"(get "m8" count)", u64_type, {cell<std::uint64_t>(3)}),
        column(R"(get "m8" coins 12a)", u64_type, {cell<std::uint64_t>(3)}),
        column(R"(get "m8" con_type)", text_type, {text("map")}),
        column(R"(get "m8" kty_name)", text_type, {text("i08")}),
        column(R"(get "m8" vty_name)", text_type, {text("string")}),
        no_column(R"(get "m8" eq 2)"),
        no_column(R"(get "m8" eq)"),
        no_column(R"(get "m8" first)"),
        no_column(R"(get "m8" nth 1)"),
        no_column(R"(get "m8" contain 1)"),
        no_column(R"(get "m8" ptr_at 12a)"),
        no_column(R"(get "m8" GT 1)"),
        no_column(R"(get "m8" "" 1)"),
        refused(R"(get "m8" eq 12a)"),
        refused(R"(get "m8" nth -1)"),
        refused(R"(get "m8" lege 1 5x)"),
        refused(R"(get "m8" contain 1.5)"),
        column(R"(get "m16" eq 70000)", i16, {cell<std::int16_t>(4464)}),
        column(R"(get "m16" value 0x8000)", i64, {cell<std::int64_t>(7)}),
        column(R"(get "m16" all)", i16, {cell<std::int16_t>(-32768), cell<std::int16_t>(4464)}),
        column(R"(get "m32" eq "2147483648")", i32, {cell<std::int32_t>(INT32_MAX)}),
        column(R"(get "m32" eq -0x10)", i32, {cell<std::int32_t>(-16)}),
        column(R"(get "m32" value 2147483647)", i32, {cell<std::int32_t>(-2)}),
        refused(R"(get "m32" eq 1e3)"),
        column(R"(get "m64" eq -9223372036854775808)", i64, {cell<std::int64_t>(INT64_MIN)}),
        column(R"(get "m64" value -1)", {3, 2, 1}, {cell<double>(-0.0)}),
        column(R"(get "m64" max)", i64, {cell<std::int64_t>(-1)}),
        column(R"(get "m64" vty_name)", text_type, {text("double")}),
    });
}

TEST_F(GetOnMaps, UnsignedIntegerKeys) {
    auto& m8 = create_map<std::uint8_t, std::uint8_t>("u08 u08 m8");
    ASSERT_TRUE(m8.ins_plain(255, 1));
    ASSERT_TRUE(m8.ins_plain(0, 2));
    ASSERT_TRUE(m8.ins_plain(44, 3));
    auto& m16 = create_map<std::uint16_t, orin::date>("u16 date m16");
    ASSERT_TRUE(m16.ins_plain(65535, orin::date(2024, 2, 29)));
    ASSERT_TRUE(m16.ins_plain(4464, orin::date()));
    auto& m32 = create_map<std::uint32_t, std::uint16_t>("u32 u16 m32");
    ASSERT_TRUE(m32.ins_plain(4294967295u, 65535));
    ASSERT_TRUE(m32.ins_plain(1, 2));
    auto& m64 = create_map<std::uint64_t, float>("u64 float m64");
    ASSERT_TRUE(m64.ins_plain(UINT64_MAX, 1.5f));
    ASSERT_TRUE(m64.ins_plain(1, -2.0f));

    // These four descriptors are compared against the answers for u08, u16, u32 and u64 keys.
    const type_desc u08{0, 1, 0}, u16{1, 1, 0}, u32{2, 1, 0}, u64{3, 1, 0};
    // 256 finds key 0 and 300 finds 44. 65536 wraps to 0, which m16 lacks, so that row answers no
    // column. 4294967296 and 18446744073709551616 are expected to stop at the 32- and 64-bit
    // limits. A minus sign is refused on unsigned keys, even for −0, but a plus sign is accepted.
    check({
        column(R"(get "m8" all)", u08, {cell<std::uint8_t>(0), cell<std::uint8_t>(44), cell<std::uint8_t>(255)}),
        column(R"(get "m8" eq 256)", u08, {cell<std::uint8_t>(0)}),
        column(R"(get "m8" eq 300)", u08, {cell<std::uint8_t>(44)}),
        column(R"(get "m8" value 0x1FF)", u08, {cell<std::uint8_t>(1)}),
        column(R"(get "m8" value 4294967295)", u08, {cell<std::uint8_t>(1)}),
        column(R"(get "m8" k)", text_type, {text("u08")}),
        refused(R"(get "m8" eq -1)"),
        refused(R"(get "m8" eq -0)"),
        column(R"(get "m16" eq 70000)", u16, {cell<std::uint16_t>(4464)}),
        column(R"(get "m16" value 65535)", {5, 2, 3}, {cell(orin::date(2024, 2, 29))}),
        no_column(R"(get "m16" value 65536)"),
        column(R"(get "m16" all)", u16, {cell<std::uint16_t>(4464), cell<std::uint16_t>(65535)}),
        column(R"(get "m16" value 4464)", {5, 2, 3}, {cell(orin::date())}),
        column(R"(get "m32" eq 0xFFFFFFFF)", u32, {cell<std::uint32_t>(4294967295u)}),
        column(R"(get "m32" eq "4294967296")", u32, {cell<std::uint32_t>(4294967295u)}),
        column(R"(get "m32" value +1)", u16, {cell<std::uint16_t>(2)}),
        column(R"(get "m32" min)", u32, {cell<std::uint32_t>(1)}),
        refused(R"(get "m32" eq 12ab)"),
        column(R"(get "m64" max)", u64, {cell<std::uint64_t>(UINT64_MAX)}),
        column(R"(get "m64" eq 18446744073709551615)", u64, {cell<std::uint64_t>(UINT64_MAX)}),
        column(R"(get "m64" value 18446744073709551616)", {2, 2, 1}, {cell(1.5f)}),
        column(R"(get "m64" all)", u64, {cell<std::uint64_t>(1), cell<std::uint64_t>(UINT64_MAX)}),
        refused(R"(get "m64" eq 18446744073709551616x)"),
        refused(R"(get "m64" eq -1)"),
        no_column(R"(get "m64" ucontain 1)"),
        refused(R"(get "m64" ucontain x)"),
    });
}

TEST_F(GetOnMaps, FloatDoubleAndDateKeys) {
    auto& mf = create_map<float, std::int8_t>("float i08 mf");
    ASSERT_TRUE(mf.ins_plain(1.5f, -1));
    ASSERT_TRUE(mf.ins_plain(0.0f, 2));
    ASSERT_TRUE(mf.ins_plain(std::numeric_limits<float>::infinity(), 3));
    // This literal is exactly 1 + 2^-23, the float just above 1.
    ASSERT_TRUE(mf.ins_plain(1.00000011920928955078125f, 4));
    auto& md = create_map<double, orin::time>("double time md");
    ASSERT_TRUE(md.ins_plain(1000.0, orin::time(23, 59, 59, 500000000)));
    ASSERT_TRUE(md.ins_plain(-2.0, orin::time()));
    auto& mdate = create_map<orin::date, orin::date_time>("date datetime mdate");
    const orin::date_time stamp(orin::date(2024, 2, 29), orin::time(23, 59, 59, 500000000));
    ASSERT_TRUE(mdate.ins_plain(orin::date(2020, 2, 29), stamp));
    ASSERT_TRUE(mdate.ins_plain(orin::date(2020, 10, 16), orin::date_time()));

    const type_desc f32{2, 2, 1}, f64{3, 2, 1}, date_type{5, 2, 3};
    // 1e39 overflows to infinity and finds that key. An empty eq and −0 both find 0.
    // 1.00000005960464477539062500001 is just past the midpoint 1 + 2^-24, so it rounds to 1 +
    // 2^-23 and finds value 4. A comma, a 0b prefix and a trailing blank inside quotes are
    // refused, but a leading blank is accepted. 010e2 is decimal 1000. Dates accept trailing text
    // after the day but need a two-digit month and a real day.
    check({
        column(R"(get "mf" all)", f32,
               {cell(0.0f), cell(1.0f + 0x1p-23f), cell(1.5f), cell(std::numeric_limits<float>::infinity())}),
        column(R"(get "mf" eq 1.5)", f32, {cell(1.5f)}),
        column(R"(get "mf" eq 0x1.8p0)", f32, {cell(1.5f)}),
        column(R"(get "mf" eq -0)", f32, {cell(0.0f)}),
        column(R"(get "mf" eq)", f32, {cell(0.0f)}),
        column(R"(get "mf" eq 1e39)", f32, {cell(std::numeric_limits<float>::infinity())}),
        column(R"(get "mf" value 1.00000005960464477539062500001)", {0, 0, 0}, {cell<std::int8_t>(4)}),
        no_column(R"(get "mf" eq nan)"),
        no_column(R"(get "mf" value nan)"),
        refused(R"(get "mf" eq 1,5)"),
        refused(R"(get "mf" eq 0b1)"),
        refused(R"(get "mf" eq "1.5 ")"),
        column(R"(get "mf" eq " 1.5")", f32, {cell(1.5f)}),
        column(R"(get "md" eq 1e3)", f64, {cell(1000.0)}),
        column(R"(get "md" eq 010e2)", f64, {cell(1000.0)}),
        column(R"(get "md" value -2)", {5, 2, 4}, {cell(orin::time())}),
        column(R"(get "md" value 0x3E8)", {5, 2, 4}, {cell(orin::time(23, 59, 59, 500000000))}),
        column(R"(get "md" min)", f64, {cell(-2.0)}),
        column(R"(get "md" key_type)", text_type, {text("double")}),
        column(R"(get "mdate" eq 2020-02-29)", date_type, {cell(orin::date(2020, 2, 29))}),
        column(R"(get "mdate" eq 2020-10-16T08:00:00)", date_type, {cell(orin::date(2020, 10, 16))}),
        column(R"(get "mdate" value 2020-02-29x)", {5, 2, 5}, {cell(stamp)}),
        column(R"(get "mdate" max)", date_type, {cell(orin::date(2020, 10, 16))}),
        column(R"(get "mdate" vty_name)", text_type, {text("datetime")}),
        no_column(R"(get "mdate" eq 2000-02-29)"),
        refused(R"(get "mdate" eq 2021-02-29)"),
        refused(R"(get "mdate" eq)"),
        refused(R"(get "mdate" eq 2020-2-01)"),
        column(R"(get "mdate" all 12a)", date_type, {cell(orin::date(2020, 2, 29)), cell(orin::date(2020, 10, 16))}),
    });
}

TEST_F(GetOnMaps, TimeDatetimeAndStringKeys) {
    auto& mt = create_map<orin::time, std::uint32_t>("time u32 mt");
    ASSERT_TRUE(mt.ins_plain(orin::time(12, 0, 0, 500000000), 4294967295u));
    ASSERT_TRUE(mt.ins_plain(orin::time(0, 0, 0, 0), 1));
    auto& mdt = create_map<orin::date_time, orin::xstr>("datetime string mdt");
    const orin::date_time stamp(orin::date(2020, 10, 16), orin::time(17, 34, 36, 500000000));
    orin::xstr word;
    word.assign("abc");
    ASSERT_TRUE(mdt.ins_plain(stamp, word));
    auto& ms = create_map<orin::xstr, std::uint64_t>("string u64 ms");
    // A 65535-byte key, kept to compare with the max row.
    const std::string long_key(65535, 'k');
    orin::xstr key;
    ASSERT_TRUE(ms.ins_plain(key, 10));
    key.assign("a b");
    ASSERT_TRUE(ms.ins_plain(key, 20));
    key.assign("a\\tb");
    ASSERT_TRUE(ms.ins_plain(key, 30));
    // Shrinking to zero first means the whole key is rebuilt from the fill byte, matching
    // long_key.
    key.resize(0, 0);
    key.resize(long_key.size(), 'k');
    ASSERT_TRUE(ms.ins_plain(key, 40));

    const type_desc time_type{5, 2, 4}, datetime_type{5, 2, 5};
    // A time with no fraction does not match 12:00:00.5, and text after a full time, such as "ms",
    // is accepted. Unquoted, the datetime's blank splits the command, so the date arrives without
    // a time and is refused. Quoted, it parses. Unquoted a\tb matches the stored backslash-and-t
    // bytes, while the quoted form finds nothing. The all-'k' key is the maximum.
    check({
        column(R"(get "mt" eq 12:00:00.5)", time_type, {cell(orin::time(12, 0, 0, 500000000))}),
        column(R"(get "mt" eq 12:00:00.5ms)", time_type, {cell(orin::time(12, 0, 0, 500000000))}),
        column(R"(get "mt" value 00:00:00)", {2, 1, 0}, {cell<std::uint32_t>(1)}),
        column(R"(get "mt" value 12:00:00.50)", {2, 1, 0}, {cell<std::uint32_t>(4294967295u)}),
        column(R"(get "mt" all)", time_type, {cell(orin::time(0, 0, 0, 0)), cell(orin::time(12, 0, 0, 500000000))}),
        no_column(R"(get "mt" eq 12:00:00)"),
        refused(R"(get "mt" eq 24:00:00)"),
        refused(R"(get "mt" eq 7:05:00)"),
        refused(R"(get "mt" eq)"),
        column(R"(get "mdt" eq 2020-10-16T17:34:36.5)", datetime_type, {cell(stamp)}),
        column(R"(get "mdt" eq "2020-10-16 17:34:36.50")", datetime_type, {cell(stamp)}),
        no_column(R"(get "mdt" first_k 16)"),
        column(R"(get "mdt" value 2020-10-16_17:34:36.5Z)", text_type, {text("abc")}),
        column(R"(get "mdt" min)", datetime_type, {cell(stamp)}),
        refused(R"(get "mdt" eq 2020-10-16 17:34:36.5)"),
        refused(R"(get "mdt" eq 2020-10-16T)"),
        refused(R"(get "mdt" eq)"),
        column(R"(get "ms" eq)", text_type, {text("")}),
        column(R"(get "ms" eq "")", text_type, {text("")}),
        column(R"(get "ms" value "a b")", u64_type, {cell<std::uint64_t>(20)}),
        column(R"(get "ms" value a\tb)", u64_type, {cell<std::uint64_t>(30)}),
        no_column(R"(get "ms" value "a\tb")"),
        column(R"(get "ms" max)", text_type, {text(long_key)}),
        column(R"(get "ms" count)", u64_type, {cell<std::uint64_t>(4)}),
        column(R"(get "ms" kty_name)", text_type, {text("string")}),
        no_column(R"(get "ms" contain abc)"),
        refused(R"(get "ms" first_k 16abc)"),
    });
}

// A kind without mapped values answers get from its own slots: the name
// queries from the header, an empty list as a column without rows, and a
// word the kind lacks (or that finds nothing in an empty list) with no
// column; a refused argument is still false.
TEST_F(GetOnMaps, AnEmptyListAnswersWithItsOwnSlots) {
    result_set created;
    const std::string create = "create list i32";
    // The list is the first container in a fresh database, so the rows below reach it as vkey 0.
    ASSERT_TRUE(command_dispatcher(db, create.data(), create.size(), created));
    std::vector<get_case> cases = {
        column("get 0 con_type", text_type, {text("list")}),
        column("get 0 kty_name", text_type, {text("i32")}),
        column("get 0 vty_name", text_type, {text("u08")}),
        column("get 0 all", orin::desc_of(orin::element_type::i32), {}),
        column("get 0 count", u64_type, {cell<std::uint64_t>(0)}),
        refused("get 0 eq 12a"),
        refused("get 0 nth -1"),
    };
    // Each of these words either does not exist for a list or finds nothing in an empty one, so
    // each must answer true with no column.
    for (const char* word : {"first", "last", "eq 1", "lege 1 2", "nth 1", "range 1 2", "rank 1", "ptr 1",
                             "ptr_n 1", "val 1", "value 1", "max_k 2", "contain 1"}) {
        cases.push_back(no_column(std::string("get 0 ") + word));
    }
    check(cases);
}

}  // namespace
}  // namespace orin::db::nosql::nosql_db
