// The 14 element types of keys and values (core/element_type_list.h), in
// two forms: the stable enum element_type that code switches on, and the
// three-byte type_desc that container headers, result columns and the
// database file record. Also the C++ type of each and the way back.
// Type names are static texts; nothing here allocates. All values are plain
// and meant to be copied.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/element_type_list.h"

namespace orin {

// Numbered in list order (integers first, signed then unsigned, as the type
// dispatch and the factories use them); never renumbered.
enum class element_type : std::uint8_t {
#define VYR_ELEMENT_ENUMERATOR(A, id, T, name, size_code, sign_class, value_class) id,
    VYR_ELEMENT_TYPES(VYR_ELEMENT_ENUMERATOR, )
#undef VYR_ELEMENT_ENUMERATOR
};

#define VYR_ELEMENT_COUNT(A, id, T, name, size_code, sign_class, value_class) +1
inline constexpr int element_type_count = 0 VYR_ELEMENT_TYPES(VYR_ELEMENT_COUNT, );
#undef VYR_ELEMENT_COUNT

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

namespace element_type_table {

#define VYR_ELEMENT_DESC(A, id, T, name, size_code, sign_class, value_class) {size_code, sign_class, value_class},
inline constexpr type_desc descs[element_type_count] = {VYR_ELEMENT_TYPES(VYR_ELEMENT_DESC, )};
#undef VYR_ELEMENT_DESC

#define VYR_ELEMENT_NAME(A, id, T, name, size_code, sign_class, value_class) name,
inline constexpr std::string_view names[element_type_count] = {VYR_ELEMENT_TYPES(VYR_ELEMENT_NAME, )};
#undef VYR_ELEMENT_NAME

constexpr bool valid(element_type type) { return static_cast<unsigned>(type) < element_type_count; }

}  // namespace element_type_table

// The descriptor of an element type; unset_column_type for a value outside
// the enum.
constexpr type_desc desc_of(element_type type) {
    return element_type_table::valid(type) ? element_type_table::descs[static_cast<unsigned>(type)]
                                           : unset_column_type;
}

// The name of an element type ("i08" ... "datetime") as a static text; the
// empty text for a value outside the enum.
constexpr std::string_view element_type_name(element_type type) {
    return element_type_table::valid(type) ? element_type_table::names[static_cast<unsigned>(type)]
                                           : std::string_view{};
}

// The C++ type of an element type: element_cpp_t<element_type::i08> is
// std::int8_t, ..., element_cpp_t<element_type::datetime> is orin::date_time.
template <element_type E>
struct element_cpp;
#define VYR_ELEMENT_CPP(A, id, T, name, size_code, sign_class, value_class) \
    template <>                                                             \
    struct element_cpp<element_type::id> {                                  \
        using type = T;                                                     \
    };
VYR_ELEMENT_TYPES(VYR_ELEMENT_CPP, )
#undef VYR_ELEMENT_CPP
template <element_type E>
using element_cpp_t = typename element_cpp<E>::type;

// The element type of a C++ value type, for templates over keys and values
// (only the 14 types of the list have one).
template <typename T>
constexpr element_type element_type_for();
#define VYR_ELEMENT_FOR(A, id, T, name, size_code, sign_class, value_class) \
    template <>                                                             \
    constexpr element_type element_type_for<T>() {                          \
        return element_type::id;                                            \
    }
VYR_ELEMENT_TYPES(VYR_ELEMENT_FOR, )
#undef VYR_ELEMENT_FOR

// The descriptor of a C++ value type.
template <typename T>
constexpr type_desc desc_for() {
    return desc_of(element_type_for<T>());
}

// The element type a descriptor stands for, decided as type_desc_name
// decides; false for a descriptor with no name (e.g. unset_column_type).
bool element_type_of(type_desc desc, element_type& out);

// The name of a descriptor ("i08" ... "datetime") as a static text; the
// empty text for a descriptor that names no type.
std::string_view type_desc_name(type_desc desc);

// Recognises an element type from a name text {pointer, length} by its
// first character, its length and at most two more characters (loose on
// purpose: "f32" is float, "i_8" is i08). Reads only bytes below `length`.
// false: the text names no type (out unchanged).
bool match_type_name(const char* text, std::uint64_t length, element_type& out);

}  // namespace orin
