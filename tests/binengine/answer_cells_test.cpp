// The exact cells of get answers, for every element type: numbers in their
// own width and zero above it (never sign-extended), a date in bytes 0..3, a
// time in bytes 4..10, a datetime in all 11, a string as the cell's own text
// with zero value bytes; the column typed by the element's descriptor.
#include <gtest/gtest.h>

#include <string>

#include "binengine/code_tables.h"
#include "tests/binengine/bin_test_util.h"
#include "tests/binengine/codec_test_util.h"

namespace binengine_test {
namespace {

// Renders a cell's whole value area, all value_bytes of it, so bytes above the type's own width
// are compared too; every expected string below compacts to 11 bytes, e.g. u08 200 gives c8 and
// then ten zero bytes.
std::string cell_hex(const orin::result_cell& cell) {
    return hex_of(std::string(reinterpret_cast<const char*>(cell.value), orin::result_cell::value_bytes));
}

// Packs a descriptor as size code, sign class and value class, one byte each, so u32's "020100"
// reads size code 2, sign class 1, value class 0, and string's "040202" has size code 4.
std::string desc_hex(orin::type_desc desc) {
    const char bytes[] = {static_cast<char>(desc.size_code), static_cast<char>(desc.sign_class),
                          static_cast<char>(desc.value_class)};
    return hex_of(std::string(bytes, 3));
}

TEST(answer_cells, single_and_list_answers_of_every_type) {
    // Each case holds the console text inserted, the expected descriptor hex, the cell's value
    // bytes with blanks that compact drops, and the cell's text. Numbers are little-endian and
    // zero above their width: i16 -2 is feff followed by zeros, not ffff. The date 2021-02-03
    // gives e507 (0x07e5 = 2021), 02, 03; the time 12:34:56 puts 0c 22 38 at bytes 4 to 6.
    struct {
        type_code type;
        const char* value;
        const char* desc;
        const char* bytes;
        const char* text;
    } const cases[] = {
        {type_code::i08, "-1", "000000", "ff 00000000000000000000", ""},
        {type_code::u08, "200", "000100", "c8 00000000000000000000", ""},
        {type_code::i16, "-2", "010000", "feff 000000000000000000", ""},
        {type_code::u16, "65535", "010100", "ffff 000000000000000000", ""},
        {type_code::i32, "-3", "020000", "fdffffff 00000000000000", ""},
        {type_code::u32, "4294967295", "020100", "ffffffff 00000000000000", ""},
        {type_code::i64, "-4", "030000", "fcffffffffffffff 000000", ""},
        {type_code::u64, "1", "030100", "0100000000000000 000000", ""},
        {type_code::float32, "1.5", "020201", "0000c03f 00000000000000", ""},
        {type_code::float64, "-2", "030201", "00000000000000c0 000000", ""},
        {type_code::string, "abc", "040202", "0000000000000000000000", "abc"},
        {type_code::date, "2021-02-03", "050203", "e5070203 00000000000000", ""},
        {type_code::time, "12:34:56", "050204", "00000000 0c2238 00000000", ""},
        {type_code::datetime, "2021-02-03T04:05:06", "050205", "e5070203 040506 00000000", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        bin_database db;
        // The vector is the first container of a fresh database, so it sits at vkey 0, which every
        // command below names.
        ASSERT_TRUE(run(db, create_record(contype::vector, c.type)));
        ASSERT_EQ(say(db, std::string("ins 0 last ") + c.value), "-");
        // With one element, first and all must answer alike: one unnamed column holding one row.
        for (cmd_type op : {cmd_type::first, cmd_type::all}) {
            orin::result_set answer;
            ASSERT_TRUE(run(db, get_record(op, 0), answer));
            ASSERT_EQ(answer.count, 1u);
            EXPECT_EQ(answer[0].name.size, 0u);
            EXPECT_EQ(desc_hex(answer[0].type), c.desc);
            ASSERT_EQ(answer[0].row_count(), 1u);
            EXPECT_EQ(cell_hex(answer[0].cells[0]), compact(c.bytes));
            // Only the string case has text, and its value bytes stay all zero; for every number
            // and date type the text is empty.
            EXPECT_EQ(std::string(orin::cell_text(answer[0].cells[0])), c.text);
        }
    }
}

// count answers an 8-byte u64 (descriptor 030100) and contain a 4-byte signed flag (020000) that
// is 1 when the string is held and 0 when not; the rest of each cell stays zero.
TEST(answer_cells, numbers_are_u64_and_presence_is_i32) {
    bin_database db;
    ASSERT_TRUE(run(db, create_record(contype::trie, type_code::string)));
    // The trie holds only "abc", so "abd", which shares its first two bytes, is absent.
    ASSERT_EQ(say(db, "ins 0 abc"), "-");
    struct {
        std::string record;
        const char* desc;
        const char* bytes;
    } const cases[] = {
        {get_record(cmd_type::count, 0), "030100", "0100000000000000 000000"},
        {get_record(cmd_type::contain, 0, param(type_code::string, "abc")), "020000", "01000000 00000000000000"},
        {get_record(cmd_type::contain, 0, param(type_code::string, "abd")), "020000", "00000000 00000000000000"},
    };
    for (const auto& c : cases) {
        orin::result_set answer;
        ASSERT_TRUE(run(db, c.record, answer));
        ASSERT_EQ(answer.count, 1u);
        EXPECT_EQ(desc_hex(answer[0].type), c.desc);
        EXPECT_EQ(cell_hex(answer[0].cells[0]), compact(c.bytes));
    }
}

// Every parameter is read for the width its role needs with the
// container's types: a shorter field refuses the command.
TEST(answer_cells, parameters_shorter_than_their_role_are_refused) {
    bin_database db;
    // An i32 vector holding 7: a key or a new value needs 4 bytes, a position 8. An i64 key of 7
    // still finds index 0 because its first 4 little-endian bytes already read as 7.
    ASSERT_TRUE(run(db, create_record(contype::vector, type_code::i32)));
    ASSERT_EQ(say(db, "ins 0 last 7"), "-");
    struct {
        const char* name;
        std::string record;
        const char* answer;
    } const cases[] = {
        {"key of 2 bytes", get_record(cmd_type::idx_of, 0, param(type_code::i16, "7")), "false"},
        {"key of 4 bytes", get_record(cmd_type::idx_of, 0, param(type_code::i32, "7")), "u64[0]"},
        {"key of 8 bytes: the first 4 read", get_record(cmd_type::idx_of, 0, param(type_code::i64, "7")), "u64[0]"},
        {"absent key", get_record(cmd_type::idx_of, 0), "false"},
        {"position of 4 bytes", get_record(cmd_type::nth, 0, param(type_code::u32, "1")), "false"},
        {"position of 8 bytes", get_record(cmd_type::nth, 0, param(type_code::u64, "1")), "i32[7]"},
        {"new value of 1 byte",
         set_record(cmd_type::nth, 0, param(type_code::u64, "1"), param(type_code::u08, "9")), "false"},
        {"absent new value", set_record(cmd_type::first, 0), "false"},
        {"insert of 2 bytes", ins_record(ins_cmd_type::last, 0, param(type_code::u16, "9")), "false"},
    };
    // Each case goes through get_text, where a refused command reads as "false".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(get_text(db, c.record), c.answer);
    }
    // The refused set and insert left the vector as it was, holding only 7.
    EXPECT_EQ(say(db, "get 0 all"), "i32[7]");
    // A body whose field runs past its end, or shorter than 9 bytes.
    const std::string record = get_record(cmd_type::idx_of, 0, param(type_code::i32, "7"));
    // Dropping 3 bytes leaves the key field's length pointing past the record's end.
    EXPECT_EQ(get_text(db, record.substr(0, record.size() - 3)), "false");
    EXPECT_EQ(get_text(db, record.substr(0, 9)), "false");
    // all reads no parameter, so a record cut to 10 bytes still lists the vector.
    EXPECT_EQ(get_text(db, get_record(cmd_type::all, 0).substr(0, 10)), "i32[7]");
}

TEST(answer_cells, operation_codes_and_vkeys_that_reach_nothing) {
    bin_database db;
    ASSERT_TRUE(run(db, create_record(contype::list, type_code::i32)));
    // Each record below joins a command with an operation code it refuses, including raw codes
    // cast from 1, 30 and 5; every one reads as "false" against the empty i32 list at vkey 0.
    const std::string set_contain = set_record(static_cast<cmd_type>(1), 0, param(type_code::i32, "1"));
    const std::string del_count = del_record(cmd_type::count, 0);
    const std::string del_value_of = del_record(cmd_type::value_of, 0, param(type_code::i32, "1"));
    const std::string get_30 = get_record(static_cast<cmd_type>(30), 0);
    const std::string ins_5 = ins_record(static_cast<ins_cmd_type>(5), 0, param(type_code::i32, "1"));
    for (const std::string& record : {set_contain, del_count, del_value_of, get_30, ins_5}) {
        EXPECT_EQ(get_text(db, record), "false");
    }
    // vkey 1 is free, slot_count - 1 is the last in range yet empty, and ~0 is out of range; all
    // and count refuse each.
    for (std::uint64_t vkey : {std::uint64_t{1}, bin_database::slot_count - 1, ~std::uint64_t{0}}) {
        EXPECT_EQ(get_text(db, get_record(cmd_type::all, vkey)), "false") << vkey;
        EXPECT_EQ(get_text(db, get_record(cmd_type::count, vkey)), "false") << vkey;
    }
}

}  // namespace
}  // namespace binengine_test
