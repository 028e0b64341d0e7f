/*
 * Checks the engine's code tables against literal expectations. For each element type it checks
 * the name, the three-field descriptor and the entry in the flat descriptor table; every other
 * slot, and every out-of-range descriptor, must give no_type_code. It also checks each container
 * kind's help word and listing name, which command codes set and del offer, and the words and
 * parameter classes of a sample of command types. Rows are listed in code order, so a row's
 * position must equal its enum value.
 */
#include "binengine/code_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace orin::db::nosql;

// The desc fields are written in the order size_code, sign_class, value_class, the same order as
// the brace initialisation further down.
struct type_row {
    type_code code;
    const char* name;
    type_desc desc;
};

// The element types with their names and descriptors, as commands, the
// kvs listing and the database file carry them.
const type_row type_rows[] = {
    {type_code::i08, "i08", {0, 0, 0}},      {type_code::u08, "u08", {0, 1, 0}},
    {type_code::i16, "i16", {1, 0, 0}},      {type_code::u16, "u16", {1, 1, 0}},
    {type_code::i32, "i32", {2, 0, 0}},      {type_code::u32, "u32", {2, 1, 0}},
    {type_code::i64, "i64", {3, 0, 0}},      {type_code::u64, "u64", {3, 1, 0}},
    {type_code::float32, "float", {2, 2, 1}}, {type_code::float64, "double", {3, 2, 1}},
    {type_code::string, "string", {4, 2, 2}}, {type_code::date, "date", {5, 2, 3}},
    {type_code::time, "time", {5, 2, 4}},     {type_code::datetime, "datetime", {5, 2, 5}},
};

TEST(TypeCodes, NameDescriptorAndTableEntryOfEveryCode) {
    // The table must have one row per code, so a new type code without a row fails here before any
    // lookup.
    ASSERT_EQ(std::size(type_rows), static_cast<std::size_t>(type_code_count));
    for (std::size_t i = 0; i < std::size(type_rows); ++i) {
        const type_row& row = type_rows[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(static_cast<std::size_t>(row.code), i);
        EXPECT_EQ(type_name(row.code), row.name);
        EXPECT_EQ(type_desc_of(row.code), row.desc);
        // The flat index is value_class*18 + sign_class*6 + size_code. For example, double {3,2,1}
        // gives 18 + 12 + 3 = 33, and that entry must hold 9, its code.
        EXPECT_EQ(type_code_table[row.desc.value_class * 18u + row.desc.sign_class * 6u + row.desc.size_code], i);
        EXPECT_EQ(type_code_of(row.desc), i);
    }
}

TEST(TypeCodes, EveryOtherDescriptorNamesNoType) {
    std::set<int> valid;
    for (const type_row& row : type_rows) valid.insert(row.desc.value_class * 18 + row.desc.sign_class * 6 + row.desc.size_code);
    int named = 0;
    for (std::size_t i = 0; i < type_code_table.size(); ++i) {
        if (valid.count(static_cast<int>(i)) != 0) {
            ++named;
            continue;
        }
        SCOPED_TRACE(i);
        EXPECT_EQ(type_code_table[i], no_type_code);
    }
    // The listed descriptors must land in distinct slots, so the number of named slots equals the
    // number of codes.
    EXPECT_EQ(named, type_code_count);

    // Any three bytes may come from a file: fields past the table's ranges
    // are refused before the table is indexed.
    for (int value_class = 0; value_class < 256; ++value_class) {
        for (const int sign_class : {0, 1, 2, 3, 255}) {
            for (const int size_code : {0, 3, 5, 6, 255}) {
                const type_desc desc{static_cast<std::uint8_t>(size_code), static_cast<std::uint8_t>(sign_class),
                                     static_cast<std::uint8_t>(value_class)};
                // Only out-of-range combinations are checked, and type_code_of must refuse them
                // before indexing. For example, sign_class 3 with the other fields 0 computes 18,
                // which is the slot of value_class 1, sign_class 0, size_code 0.
                if (value_class > 5 || sign_class > 2 || size_code > 5) {
                    EXPECT_EQ(type_code_of(desc), no_type_code) << value_class << ' ' << sign_class << ' ' << size_code;
                }
            }
        }
    }
}

TEST(KindCodes, ListingNameAndHelpWordOfEveryKind) {
    struct kind_row {
        contype kind;
        const char* help_word;
        const char* listing_name;
    };
    // Listing names shorten the multi and hash kinds (multiset to mset, hashtable to htable),
    // while help words keep the full name; kind_names is indexed by kind position.
    const kind_row rows[] = {
        {contype::trie, "trie", "trie"},           {contype::vector, "vector", "vector"},
        {contype::stack, "stack", "stack"},        {contype::queue, "queue", "queue"},
        {contype::deque, "deque", "deque"},        {contype::heap, "heap", "heap"},
        {contype::set, "set", "set"},              {contype::map, "map", "map"},
        {contype::list, "list", "list"},           {contype::multiset, "multiset", "mset"},
        {contype::multimap, "multimap", "mmap"},   {contype::hashtable, "hashtable", "htable"},
        {contype::hashmap, "hashmap", "hmap"},
    };
    ASSERT_EQ(std::size(rows), static_cast<std::size_t>(contype_count));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].help_word);
        EXPECT_EQ(static_cast<std::size_t>(rows[i].kind), i);
        EXPECT_EQ(kind_help_word(rows[i].kind), rows[i].help_word);
        EXPECT_EQ(kind_names[i], rows[i].listing_name);
    }
}

// Each offered code is followed by a blank, so the trailing blank belongs to the expected text.
// Del offers the same codes as set except 29.
TEST(CmdTypes, SetOffersTwentyTwoAndDelTwentyOne) {
    std::string set_codes;
    std::string del_codes;
    for (int i = 0; i < cmd_type_count; ++i) {
        if (cmd_type_infos[static_cast<std::size_t>(i)].set_offers) set_codes += std::to_string(i) + ' ';
        if (cmd_type_infos[static_cast<std::size_t>(i)].del_offers) del_codes += std::to_string(i) + ' ';
    }
    EXPECT_EQ(set_codes, "0 3 4 5 6 7 9 10 11 12 13 14 15 16 17 18 19 20 21 22 26 29 ");
    EXPECT_EQ(del_codes, "0 3 4 5 6 7 9 10 11 12 13 14 15 16 17 18 19 20 21 22 26 ");
}

TEST(CmdTypes, WordsAndParameterClasses) {
    struct row {
        cmd_type code;
        const char* get_word;
        const char* del_word;
        param_class params;
    };
    // This is a sample of codes only. Del words shorten some get words (idx_of to idx, ptr_next to
    // ptr_n, ptr_at to val).
    const row rows[] = {
        {cmd_type::count, "count", "count", param_class::none_count},
        {cmd_type::max, "max", "max", param_class::none},
        {cmd_type::nth, "nth", "nth", param_class::number},
        {cmd_type::idx_of, "idx_of", "idx", param_class::key_query},
        {cmd_type::ge, "ge", "ge", param_class::key_bound},
        {cmd_type::range, "range", "range", param_class::number_pair},
        {cmd_type::ltgt, "ltgt", "ltgt", param_class::key_pair},
        {cmd_type::value_of, "value_of", "value", param_class::mapped_key},
        {cmd_type::ptr_next, "ptr_next", "ptr_n", param_class::handle},
        {cmd_type::ptr_at, "ptr_at", "val", param_class::number},
        {cmd_type::ptr_of, "ptr_of", "ptr", param_class::key_query},
        {cmd_type::ptr_prev, "ptr_prev", "ptr_p", param_class::handle},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.get_word);
        const cmd_type_info& info = cmd_type_infos[static_cast<std::size_t>(r.code)];
        EXPECT_EQ(info.get_word, r.get_word);
        EXPECT_EQ(info.del_word, r.del_word);
        EXPECT_EQ(info.params, r.params);
    }
}

}  // namespace
