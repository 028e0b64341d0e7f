// Expected answer frames of the server's end-to-end tests, written out field
// by field as the wire protocol lays them down (all integers little-endian):
// u32 length, status 00, u64 column count, then per column u16 name length,
// name, size code, sign class, value class, u64 value count, the values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vyr_test {

inline std::string le_bytes(std::uint64_t value, int width) {
    std::string bytes;
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
    return bytes;
}

// One column: its header and its already encoded values.
inline std::string column_bytes(const std::string& name, std::uint8_t size_code, std::uint8_t sign_class,
                                std::uint8_t value_class, const std::vector<std::string>& values) {
    std::string bytes = le_bytes(name.size(), 2) + name;
    bytes.push_back(static_cast<char>(size_code));
    bytes.push_back(static_cast<char>(sign_class));
    bytes.push_back(static_cast<char>(value_class));
    bytes += le_bytes(values.size(), 8);
    for (const std::string& value : values) bytes += value;
    return bytes;
}

inline std::string u64_column(const std::string& name, const std::vector<std::uint64_t>& values) {
    std::vector<std::string> encoded;
    for (std::uint64_t v : values) encoded.push_back(le_bytes(v, 8));
    return column_bytes(name, 3, 1, 0, encoded);
}

inline std::string string_column(const std::string& name, const std::vector<std::string>& values) {
    std::vector<std::string> encoded;
    for (const std::string& v : values) encoded.push_back(le_bytes(v.size(), 2) + v);
    return column_bytes(name, 4, 2, 2, encoded);
}

// The answer frame of an executed command with these columns.
inline std::string ok_answer(const std::vector<std::string>& columns) {
    std::string payload(1, '\0');
    payload += le_bytes(columns.size(), 8);
    for (const std::string& column : columns) payload += column;
    return le_bytes(payload.size(), 4) + payload;
}

}  // namespace vyr_test
