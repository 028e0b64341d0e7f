/*
 * Turns one value text into one parameter field of a binary command, picking the reader by type
 * code from a table indexed 0..13. Every encoder except the string one writes a u16 length of
 * sizeof the value, then its element encoding. The number, date and time readers are never
 * refused, so only an unknown type code or an overlong string answers false.
 */
#include "binengine/param_encoders.h"

#include <array>

#include "binengine/binary_command_format.h"
#include "binengine/number_text.h"
#include "containers/element_codec.h"
#include "core/date_time.h"
#include "engine/float_text.h"

namespace orin::db::nosql {
namespace {

using nosql_db::put_element;
using nosql_db::put_le;

// u16 length, then the value in its element encoding.
template <typename T>
void put_field(std::string& out, const T& value) {
    put_le(out, sizeof(T), 2);
    put_element(out, value);
}

template <typename Narrow>
bool put_signed(std::string_view text, std::string& out) {
    // The cast keeps the low bytes of the 32-bit reading: 70000 (0x11170) as i16 is 0x1170, 4464.
    put_field(out, static_cast<Narrow>(parse_i32(text)));
    return true;
}

template <typename Narrow>
bool put_unsigned(std::string_view text, std::string& out) {
    // As for signed: 256 read as u08 keeps its low byte, 0.
    put_field(out, static_cast<Narrow>(parse_u32(text)));
    return true;
}

template <typename Floating>
bool put_floating(std::string_view text, std::string& out) {
    Floating value{};
    // value starts at 0 and the reader's answer is not checked, so whatever it leaves in value is
    // written.
    nosql_db::read_float_prefix(text.data(), text.size(), value);
    put_field(out, value);
    return true;
}

bool put_string(std::string_view text, std::string& out) {
    // The length field is 2 bytes, so a longer text is refused before anything is appended.
    if (text.size() > max_field_bytes) return false;
    put_le(out, text.size(), 2);
    out.append(text);
    return true;
}

bool put_date(std::string_view text, std::string& out) {
    orin::date value;
    // The parse answer is ignored; the field carries whatever the reader leaves in value.
    orin::date::parse(value, text.data(), static_cast<std::int64_t>(text.size()));
    put_field(out, value);
    return true;
}

bool put_time(std::string_view text, std::string& out) {
    orin::time value;
    orin::time::parse(value, text.data(), static_cast<std::int64_t>(text.size()));
    put_field(out, value);
    return true;
}

bool put_datetime(std::string_view text, std::string& out) {
    // For "2021-03-04 05:06:07" the date reader gets the whole text and the time reader gets
    // "05:06:07", which starts at byte 11.
    constexpr std::size_t time_offset = 11;  // byte 10 separates date and time
    orin::date_time value;
    // A text shorter than 11 bytes writes value as constructed, with no reader called.
    if (text.size() >= time_offset) {
        orin::date day{0, 0, 0};
        const bool valid_date = orin::date::parse(day, text.data(), static_cast<std::int64_t>(text.size()));
        value.date_part = day;
        // An invalid date leaves the time part as constructed, so a bad date followed by a good
        // time still writes a zeroed clock.
        if (valid_date) {
            orin::time clock{0, 0, 0, 0};
            orin::time::parse(clock, text.data() + time_offset, static_cast<std::int64_t>(text.size() - time_offset));
            value.time_part = clock;
        }
    }
    put_field(out, value);
    return true;
}

using param_encoder = bool (*)(std::string_view text, std::string& out);

// By type code.
constexpr std::array<param_encoder, type_code_count> param_encoders = {
    put_signed<std::int8_t>,   put_unsigned<std::uint8_t>,
    put_signed<std::int16_t>,  put_unsigned<std::uint16_t>,
    put_signed<std::int32_t>,  put_unsigned<std::uint32_t>,
    [](std::string_view text, std::string& out) {
        // i64 and u64 are not narrowed, so they get their own readers rather than the 32-bit
        // templates.
        put_field(out, parse_i64(text));
        return true;
    },
    [](std::string_view text, std::string& out) {
        put_field(out, parse_u64(text, 0));
        return true;
    },
    put_floating<float>,       put_floating<double>,
    put_string,                put_date,
    put_time,                  put_datetime,
};

}  // namespace

bool encode_param(std::uint8_t type, std::string_view text, std::string& out) {
    // The bound check comes before the table index, so type 14 answers false with nothing
    // appended.
    return type < type_code_count && param_encoders[type](text, out);
}

}  // namespace orin::db::nosql
