#include "binengine/number_text.h"

#include <cassert>

#include "core/int_parse.h"

namespace orin::db::nosql {
namespace {

bool is_blank(char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

// Decimal reading through core's prefixed reader: after the blanks and an
// optional '+', leading zeros add nothing to a decimal value, so they are
// skipped; the rest is handed over only when it starts with a digit 1..9,
// which the prefixed reader takes as a plain decimal number. Anything else
// there (a prefix letter, a sign, a blank) ends a decimal number at once.
template <typename Unsigned, typename Reader>
Unsigned read_decimal(std::string_view text, Reader read_prefixed) {
    std::size_t i = 0;
    while (i < text.size() && is_blank(text[i])) ++i;
    if (i < text.size() && text[i] == '+') ++i;
    while (i < text.size() && text[i] == '0') ++i;
    if (i == text.size() || text[i] < '1' || text[i] > '9') return 0;
    return read_prefixed(text.data() + i, text.size() - i, nullptr);
}

}  // namespace

std::uint64_t parse_u64(std::string_view text, unsigned base) {
    assert(base == 0 || base == 10);
    if (base == 10) {
        return read_decimal<std::uint64_t>(text, [](const char* t, std::uint64_t n, std::uint64_t* stop) {
            return orin::str_to_u64(t, n, stop);
        });
    }
    return orin::str_to_u64(text.data(), text.size(), nullptr);
}

std::uint32_t parse_dec_u32(std::string_view text) {
    return read_decimal<std::uint32_t>(text, [](const char* t, std::uint64_t n, std::uint64_t* stop) {
        return orin::str_to_u32(t, n, stop);
    });
}

std::uint32_t parse_u32(std::string_view text) { return orin::str_to_u32(text.data(), text.size(), nullptr); }
std::int32_t parse_i32(std::string_view text) { return orin::str_to_i32(text.data(), text.size(), nullptr); }
std::int64_t parse_i64(std::string_view text) { return orin::str_to_i64(text.data(), text.size(), nullptr); }

}  // namespace orin::db::nosql
