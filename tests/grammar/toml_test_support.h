// Helpers of the TOML tests: reading a text through a fresh parser with the
// printed messages captured, and a compact rendering of documents.
//
// Rendering: tables "{k=v, ...}" in insertion order, arrays "[v, ...]",
// arrays of tables "[[{...}, ...]]", scalars "i:5", "f:2.5", "b:true",
// "s:text", "d:2024-02-29", "t:07:32:00.250000000",
// "ldt:1979-05-27T07:32:00.000000000", "odt:...+07:30".
#pragma once

#include <cstdint>
#include <string>

#include "grammar/toml_parser.h"
#include "grammar/toml_value.h"

namespace vyr_test {

std::string render_toml_table(const orin::toml::toml_table* table);
std::string render_toml_value(const orin::toml::toml_value* value);

struct toml_outcome {
    bool read = false;        // match and document both succeeded
    bool matched = false;     // the grammar accepted a prefix
    std::string document;     // rendering when read
    std::string printed;      // standard output during the read
    std::int64_t error_offset = -1;
};

// Reads `text` from an exact-size copy (no NUL after it).
toml_outcome read_toml(const std::string& text);

// Replaces every "0x" followed by hex digits with "0xADDR", so messages
// holding table addresses can be compared.
std::string mask_addresses(const std::string& text);

}  // namespace vyr_test
