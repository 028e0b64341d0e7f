// The 14 element types of keys and values, in two forms: the stable enum
// element_type that code switches on, and the three-byte type_desc that
// container headers, result columns and the database file record.
// Type names are static texts; nothing here allocates. All values are plain
// and meant to be copied.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/date_time.h"
#include "core/xstring.h"

namespace orin {

// The table order; integers first (signed, then unsigned) as the type
// dispatch and the factories use them. Never renumber: other folders switch on these.
enum class element_type : std::uint8_t {
    i08 = 0,
    i16 = 1,
    i32 = 2,
    i64 = 3,
    u08 = 4,
    u16 = 5,
    u32 = 6,
    u64 = 7,
    float32 = 8,    // "float"
    float64 = 9,    // "double"
    string = 10,    // xstr
    date = 11,      // orin::date
    time = 12,      // orin::time
    datetime = 13,  // orin::date_time
};
inline constexpr int element_type_count = 14;

// Descriptor fields. Stored as these three bytes in the database file:
// never renumber.
struct type_desc {
    std::uint8_t size_code = 5;    // 0..3 = 1, 2, 4, 8-byte integer; 2 float; 3 double; 4 string; 5 date/time family
    std::uint8_t sign_class = 2;   // 0 signed integer, 1 unsigned integer, 2 other
    std::uint8_t value_class = 6;  // 0 integer, 1 floating, 2 string, 3 date, 4 time, 5 datetime; 6 = not set

    friend constexpr bool operator==(const type_desc&, const type_desc&) = default;
};

// The descriptor a result column carries until its writer sets a type.
inline constexpr type_desc unset_column_type{5, 2, 6};

// The descriptor of an element type.
constexpr type_desc desc_of(element_type type) {
    switch (type) {
        case element_type::i08: return {0, 0, 0};
        case element_type::i16: return {1, 0, 0};
        case element_type::i32: return {2, 0, 0};
        case element_type::i64: return {3, 0, 0};
        case element_type::u08: return {0, 1, 0};
        case element_type::u16: return {1, 1, 0};
        case element_type::u32: return {2, 1, 0};
        case element_type::u64: return {3, 1, 0};
        case element_type::float32: return {2, 2, 1};
        case element_type::float64: return {3, 2, 1};
        case element_type::string: return {4, 2, 2};
        case element_type::date: return {5, 2, 3};
        case element_type::time: return {5, 2, 4};
        case element_type::datetime: return {5, 2, 5};
    }
    return unset_column_type;
}

// The descriptor of a C++ value type (see element_type_for below).
template <typename T>
constexpr type_desc desc_for();

// The element type a descriptor stands for, decided as type_desc_name
// decides; false for a descriptor with no name (e.g. unset_column_type).
bool element_type_of(type_desc desc, element_type& out);

// The name of a descriptor ("i08" ... "datetime") as a static text; the
// empty text for a descriptor that names no type.
std::string_view type_desc_name(type_desc desc);

// The name of an element type as a static text.
std::string_view element_type_name(element_type type);

// Recognises an element type from a name text {pointer, length} by its
// first character, its length and at most two more characters (loose on
// purpose: "f32" is float, "i_8" is i08). Reads only bytes below `length`.
// false: the text names no type (out unchanged).
bool match_type_name(const char* text, std::uint64_t length, element_type& out);

// The element type of a C++ value type, for templates over keys and values
// (only the 14 types below have one).
template <typename T>
constexpr element_type element_type_for();
template <> constexpr element_type element_type_for<std::int8_t>() { return element_type::i08; }
template <> constexpr element_type element_type_for<std::int16_t>() { return element_type::i16; }
template <> constexpr element_type element_type_for<std::int32_t>() { return element_type::i32; }
template <> constexpr element_type element_type_for<std::int64_t>() { return element_type::i64; }
template <> constexpr element_type element_type_for<std::uint8_t>() { return element_type::u08; }
template <> constexpr element_type element_type_for<std::uint16_t>() { return element_type::u16; }
template <> constexpr element_type element_type_for<std::uint32_t>() { return element_type::u32; }
template <> constexpr element_type element_type_for<std::uint64_t>() { return element_type::u64; }
template <> constexpr element_type element_type_for<float>() { return element_type::float32; }
template <> constexpr element_type element_type_for<double>() { return element_type::float64; }
template <> constexpr element_type element_type_for<xstr>() { return element_type::string; }
template <> constexpr element_type element_type_for<date>() { return element_type::date; }
template <> constexpr element_type element_type_for<time>() { return element_type::time; }
template <> constexpr element_type element_type_for<date_time>() { return element_type::datetime; }

template <typename T>
constexpr type_desc desc_for() {
    return desc_of(element_type_for<T>());
}

}  // namespace orin
