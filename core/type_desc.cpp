#include "core/type_desc.h"

namespace orin {

namespace {

// Whether `desc` reads as the descriptor `type` of the list: integers by
// size code and signedness (any sign class but 0 is unsigned), floating
// types by size code (2 is float, any other double), the other value
// classes by the value class alone.
constexpr bool reads_as(type_desc desc, type_desc type) {
    if (desc.value_class != type.value_class) return false;
    switch (desc.value_class) {
        case 0: return desc.size_code == type.size_code && (desc.sign_class == 0) == (type.sign_class == 0);
        case 1: return (desc.size_code == 2) == (type.size_code == 2);
        default: return true;
    }
}

// Integer types by width code ('8', '6', '2', '4' = 8, 16, 32, 64 bits);
// false for any other code.
bool integer_of_width(char width, bool is_signed, element_type& out) {
    type_desc desc{0, static_cast<std::uint8_t>(is_signed ? 0 : 1), 0};
    switch (width) {
        case '8': desc.size_code = 0; break;
        case '6': desc.size_code = 1; break;
        case '2': desc.size_code = 2; break;
        case '4': desc.size_code = 3; break;
        default: return false;
    }
    return element_type_of(desc, out);
}

}  // namespace

bool element_type_of(type_desc desc, element_type& out) {
    for (int i = 0; i < element_type_count; ++i) {
        if (reads_as(desc, element_type_table::descs[i])) {
            out = static_cast<element_type>(i);
            return true;
        }
    }
    return false;
}

std::string_view type_desc_name(type_desc desc) {
    element_type type{};
    if (!element_type_of(desc, type)) return {};
    return element_type_name(type);
}

bool match_type_name(const char* text, std::uint64_t length, element_type& out) {
    if (text == nullptr || length <= 2) return false;
    switch (text[0]) {
        case 'd':
            if (text[1] == 'o') {
                out = element_type::float64;
                return true;
            }
            if (length == 4) {
                out = element_type::date;
                return true;
            }
            if (length == 8) {
                out = element_type::datetime;
                return true;
            }
            return false;
        case 'f': out = element_type::float32; return true;
        case 's': out = element_type::string; return true;
        case 't': out = element_type::time; return true;
        case 'i': return integer_of_width(text[2], true, out);
        case 'u': return integer_of_width(text[2], false, out);
        default: return false;
    }
}

}  // namespace orin
