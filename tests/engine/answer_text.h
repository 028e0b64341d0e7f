// Reading answer columns back as texts in tests, whatever their element
// type: integers in decimal, floats with full precision ("nan", "inf"),
// strings as their bytes, dates as 2020-10-16, times as 17:34:36 (with
// ".fraction" in nanoseconds when it is not 0), datetimes as date, a blank,
// time. Only what the command tests compare; no production code uses it.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/cell_value.h"
#include "core/result_set.h"
#include "core/type_desc.h"

namespace orin::db::nosql::nosql_db::testing {

inline std::string date_text(const orin::date& d) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04u-%02u-%02u", unsigned{d.year}, unsigned{d.month}, unsigned{d.day});
    return buffer;
}

inline std::string time_text(const orin::time& t) {
    char buffer[32];
    const std::uint32_t fraction = t.fraction;
    if (fraction == 0) {
        std::snprintf(buffer, sizeof buffer, "%02u:%02u:%02u", unsigned{t.hour}, unsigned{t.minute},
                      unsigned{t.second});
    } else {
        std::snprintf(buffer, sizeof buffer, "%02u:%02u:%02u.%09u", unsigned{t.hour}, unsigned{t.minute},
                      unsigned{t.second}, fraction);
    }
    return buffer;
}

inline std::string cell_as_text(const orin::result_cell& cell, orin::type_desc type) {
    orin::element_type element{};
    if (!orin::element_type_of(type, element)) return "?";
    char buffer[64];
    switch (element) {
        case orin::element_type::string:
            return std::string(orin::cell_text(cell));
        case orin::element_type::date:
            return date_text(orin::cell_date(cell));
        case orin::element_type::time:
            return time_text(orin::cell_time(cell));
        case orin::element_type::datetime: {
            const orin::date_time dt = orin::cell_date_time(cell);
            return date_text(dt.date_part) + " " + time_text(dt.time_part);
        }
        case orin::element_type::float32:
            std::snprintf(buffer, sizeof buffer, "%.9g",
                          double{std::bit_cast<float>(static_cast<std::uint32_t>(orin::cell_bits(cell, 4)))});
            return buffer;
        case orin::element_type::float64:
            std::snprintf(buffer, sizeof buffer, "%.17g", std::bit_cast<double>(orin::cell_bits(cell, 8)));
            return buffer;
        default:
            break;
    }
    const int width = 1 << type.size_code;
    const std::uint64_t bits = orin::cell_bits(cell, width);
    if (type.sign_class != 0) return std::to_string(bits);
    const int shift = 64 - 8 * width;
    return std::to_string(static_cast<std::int64_t>(bits << shift) >> shift);
}

// The cells of column `index` as texts; empty when there is no such column.
inline std::vector<std::string> column_texts(const orin::result_set& answer, std::uint64_t index = 0) {
    std::vector<std::string> out;
    if (index >= answer.count) return out;
    const orin::result_column& column = answer.columns[index];
    for (std::uint64_t row = 0; row < column.row_count(); ++row) {
        out.push_back(cell_as_text(column.cells[row], column.type));
    }
    return out;
}

}  // namespace orin::db::nosql::nosql_db::testing
