#include "core/type_desc.h"

namespace orin {

namespace {

constexpr std::string_view type_names[element_type_count] = {
    "i08", "i16", "i32", "i64", "u08", "u16", "u32", "u64",
    "float", "double", "string", "date", "time", "datetime",
};

// Integer types by width code ('8', '6', '2', '4' = 8, 16, 32, 64 bits);
// false for any other code.
bool integer_of_width(char width, bool is_signed, element_type& out) {
    int index = 0;
    switch (width) {
        case '8': index = 0; break;
        case '6': index = 1; break;
        case '2': index = 2; break;
        case '4': index = 3; break;
        default: return false;
    }
    out = static_cast<element_type>(index + (is_signed ? 0 : 4));
    return true;
}

}  // namespace

bool element_type_of(type_desc desc, element_type& out) {
    switch (desc.value_class) {
        case 0:
            if (desc.size_code > 3) return false;
            out = static_cast<element_type>(desc.size_code + (desc.sign_class == 0 ? 0 : 4));
            return true;
        case 1: out = desc.size_code == 2 ? element_type::float32 : element_type::float64; return true;
        case 2: out = element_type::string; return true;
        case 3: out = element_type::date; return true;
        case 4: out = element_type::time; return true;
        case 5: out = element_type::datetime; return true;
        default: return false;
    }
}

std::string_view type_desc_name(type_desc desc) {
    element_type type{};
    if (!element_type_of(desc, type)) return {};
    return element_type_name(type);
}

std::string_view element_type_name(element_type type) {
    const auto index = static_cast<unsigned>(type);
    return index < element_type_count ? type_names[index] : std::string_view{};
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
