/*
 * Tests the mapping between the fourteen element_type values, their three-field type_desc
 * descriptors and their names. desc_of and element_type_of convert in both directions.
 * type_desc_name and element_type_name give names, and match_type_name turns a counted text into a
 * type. desc_for and element_type_for give the descriptors of C++ types at compile time.
 */
#include "core/type_desc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using orin::element_type;
using orin::type_desc;

// Passes the string's size so that match_type_name sees the exact length rather than relying on a
// terminator.
bool match(const std::string& text, element_type& out) {
    return orin::match_type_name(text.data(), text.size(), out);
}

TEST(TypeDesc, DescriptorsOfTheFourteenTypes) {
    struct row {
        element_type type;
        type_desc desc;
        const char* name;
    };
    const row rows[] = {
        {element_type::i08, {0, 0, 0}, "i08"},      {element_type::i16, {1, 0, 0}, "i16"},
        {element_type::i32, {2, 0, 0}, "i32"},      {element_type::i64, {3, 0, 0}, "i64"},
        {element_type::u08, {0, 1, 0}, "u08"},      {element_type::u16, {1, 1, 0}, "u16"},
        {element_type::u32, {2, 1, 0}, "u32"},      {element_type::u64, {3, 1, 0}, "u64"},
        {element_type::float32, {2, 2, 1}, "float"}, {element_type::float64, {3, 2, 1}, "double"},
        {element_type::string, {4, 2, 2}, "string"}, {element_type::date, {5, 2, 3}, "date"},
        {element_type::time, {5, 2, 4}, "time"},    {element_type::datetime, {5, 2, 5}, "datetime"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row is checked in every direction: type to descriptor and name, descriptor back to
        // type, and name back to type.
        EXPECT_EQ(orin::desc_of(r.type), r.desc);
        EXPECT_EQ(orin::type_desc_name(r.desc), r.name);
        EXPECT_EQ(orin::element_type_name(r.type), r.name);
        element_type back{};
        ASSERT_TRUE(orin::element_type_of(r.desc, back));
        EXPECT_EQ(back, r.type);
        // Every name is recognised as its own type.
        ASSERT_TRUE(match(r.name, back));
        EXPECT_EQ(back, r.type);
    }
}

TEST(TypeDesc, NamesOfOddDescriptors) {
    struct row {
        type_desc desc;
        const char* name;
    };
    // desc_of does not produce all of these descriptors; the rows pin what type_desc_name gives
    // for them, with "" meaning no name.
    const row rows[] = {
        {{2, 2, 1}, "float"}, {{0, 2, 1}, "double"}, {{7, 0, 0}, ""},   {{4, 1, 0}, ""},
        {{0, 9, 0}, "u08"},   {{5, 2, 6}, ""},       {{0, 0, 200}, ""}, {{9, 9, 2}, "string"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(orin::type_desc_name(r.desc), r.name);
    }
    EXPECT_EQ(orin::unset_column_type, (type_desc{5, 2, 6}));
    // A default-constructed type_desc equals unset_column_type, {5, 2, 6}, not all zeros.
    EXPECT_EQ(type_desc{}, orin::unset_column_type);
}

TEST(TypeDesc, LooseNameMatching) {
    struct row {
        std::string text;
        bool found;
        element_type type;
    };
    // The rows show that matching accepts some texts other than the exact names, such as "f32" or
    // "dog", yet refuses others such as "dates", "I32" and the empty text.
    const row rows[] = {
        {"float", true, element_type::float32},  {"f32", true, element_type::float32},
        {"fff", true, element_type::float32},    {"do", false, {}},
        {"dog", true, element_type::float64},    {"date", true, element_type::date},
        {"dates", false, {}},                    {"dat", false, {}},
        {"dxxxxxxx", true, element_type::datetime}, {"u16", true, element_type::u16},
        {"uu6", true, element_type::u16},        {"i09", false, {}},
        {"I32", false, {}},                      {"sx", false, {}},
        {"str", true, element_type::string},     {"i_8", true, element_type::i08},
        {"u64", true, element_type::u64},        {"i32", true, element_type::i32},
        {"tim", true, element_type::time},       {"x64", false, {}},
        {"", false, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        // u32 is a sentinel that no row expects, so an out left unchanged by a refused match is
        // visible.
        element_type out = element_type::u32;
        EXPECT_EQ(match(r.text, out), r.found);
        EXPECT_EQ(out, r.found ? r.type : element_type::u32);
    }
}

TEST(TypeDesc, MatchReadsOnlyTheGivenLength) {
    // "i32" cut to two bytes is no type, although the third byte is there.
    element_type out{};
    EXPECT_FALSE(orin::match_type_name("i32", 2, out));
    // A null text is refused even with a nonzero length.
    EXPECT_FALSE(orin::match_type_name(nullptr, 5, out));
}

TEST(TypeDesc, DescriptorsOfCppTypes) {
    // static_assert makes these checks fail at compile time; SUCCEED only records a pass at run
    // time.
    static_assert(orin::desc_for<std::int16_t>() == type_desc{1, 0, 0});
    static_assert(orin::desc_for<std::uint64_t>() == type_desc{3, 1, 0});
    static_assert(orin::desc_for<double>() == type_desc{3, 2, 1});
    static_assert(orin::desc_for<orin::xstr>() == type_desc{4, 2, 2});
    static_assert(orin::desc_for<orin::date_time>() == type_desc{5, 2, 5});
    static_assert(orin::element_type_for<orin::time>() == element_type::time);
    SUCCEED();
}

}  // namespace
