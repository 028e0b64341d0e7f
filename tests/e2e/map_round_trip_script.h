// The command script of the map round-trip tests: one map per value type
// (i32 keys), filled by ins, changed by set (value, eq, max, min) and del,
// then read back by get. The same script runs through vyr_local and through
// libvyr_embed.so.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace vyr_test {

struct typed_values {
    const char* type;
    std::array<const char*, 3> values;  // command texts of three mapped values
};

inline const std::vector<typed_values>& round_trip_types() {
    static const std::vector<typed_values> types = {
        {"i08", {"-128", "127", "0x10"}},
        {"i16", {"-32768", "0b1010", "70000"}},
        {"i32", {"-2147483648", "2147483647", "017"}},
        {"i64", {"-9223372036854775808", "9223372036854775807", "42"}},
        {"u08", {"255", "0", "300"}},
        {"u16", {"65535", "1", "0x100"}},
        {"u32", {"4294967295", "7", "08"}},
        {"u64", {"18446744073709551615", "0", "123456789012"}},
        {"float", {"1.5", "-inf", "nan"}},
        {"double", {"2.5e-300", "1e308", "-0"}},
        {"string", {"\"two words\"", "x", "\"\\\"quoted\\\"\""}},
        {"date", {"2020-02-29", "0001-01-01", "9999-12-31"}},
        {"time", {"23:59:59.999999999", "00:00:00", "12:30:00.5"}},
        {"datetime", {"2020-10-16T17:34:36", "\"1999-12-31 23:59:59.25\"", "0001-01-01_00:00:00"}},
    };
    return types;
}

inline std::string map_name(const typed_values& t) { return std::string("\"m_") + t.type + "\""; }

// Creates and changes every map; each command answers true. Afterwards map
// m_T holds the keys 3, 4 and 5: key 3 with the third value (set value),
// key 4 with the third value, key 5 with the first value (key 1 re-keyed to
// 10 by eq, 10 to 0 by max, 0 to 5 by min).
inline std::vector<std::string> round_trip_build() {
    std::vector<std::string> commands;
    for (const typed_values& t : round_trip_types()) {
        const std::string m = map_name(t);
        commands.push_back(std::string("create map i32 ") + t.type + " " + m);
        commands.push_back("ins " + m + " 1 " + t.values[0]);
        commands.push_back("ins " + m + " 2 " + t.values[1]);
        commands.push_back("ins " + m + " 3");
        commands.push_back("ins " + m + " 4 " + t.values[2]);
        commands.push_back("ins " + m + " 6 " + t.values[1]);
        commands.push_back("set " + m + " value 3 " + t.values[2]);
        commands.push_back("set " + m + " eq 1 10");
        commands.push_back("set " + m + " max 0");
        commands.push_back("set " + m + " min 5");
        commands.push_back("del " + m + " eq 2");
        commands.push_back("del " + m + " max");
    }
    return commands;
}

// Reads every map whole: its keys and the value of each key.
inline std::vector<std::string> round_trip_reads() {
    std::vector<std::string> commands{"kvs"};
    for (const typed_values& t : round_trip_types()) {
        const std::string m = map_name(t);
        commands.push_back("get " + m + " all");
        commands.push_back("get " + m + " count");
        for (const char* key : {"3", "4", "5"}) commands.push_back("get " + m + " value " + key);
    }
    return commands;
}

}  // namespace vyr_test
