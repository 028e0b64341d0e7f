// The backslash escapes of TOML basic strings: \" \\ \b \f \n \r \t.
// Built before main and kept, unreleased, until the process ends; the TOML
// reader is its only reader.
#pragma once

#include <array>
#include <cstdint>

namespace orin::toml {

// Indexed by the character after the backslash minus `first`.
struct toml_escape_table {
    std::uint8_t marker;  // an entry holding it means "no escape"
    std::uint8_t first;   // first character covered (0x20)
    std::uint8_t last;    // last character covered (0x75, "u")
    std::array<std::uint8_t, 0x75 - 0x20 + 1> entries;
};

// A fresh table of the seven escapes; every other entry is the marker.
toml_escape_table build_toml_escape_table();

// The process-wide table built before main.
const toml_escape_table& toml_escapes();

// The byte that `letter` stands for after a backslash, or -1 when it is no
// escape letter.
int toml_escape_byte(char letter);

}  // namespace orin::toml
