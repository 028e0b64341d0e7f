/*
 * Builds the lookup table of backslash escapes once, at static initialisation, and answers
 * escape-letter queries from it; toml_escape_byte checks the letter's range before indexing.
 */
#include "grammar/toml_escape_table.h"

namespace orin::toml {
namespace {

// Built by static initialisation, before main.
const toml_escape_table startup_escapes = build_toml_escape_table();

}  // namespace

// Every entry starts as the marker, then each of the seven letters gets its byte at index letter -
// first.
toml_escape_table build_toml_escape_table() {
    toml_escape_table table{0x21, 0x20, 0x75, {}};
    table.entries.fill(table.marker);
    constexpr std::array<std::array<std::uint8_t, 2>, 7> escapes{{
        {'"', 0x22},
        {'\\', 0x5C},
        {'b', 0x08},
        {'f', 0x0C},
        {'n', 0x0A},
        {'r', 0x0D},
        {'t', 0x09},
    }};
    for (const auto& [letter, byte] : escapes) {
        table.entries[letter - table.first] = byte;
    }
    return table;
}

const toml_escape_table& toml_escapes() { return startup_escapes; }

int toml_escape_byte(char letter) {
    const toml_escape_table& table = toml_escapes();
    const auto c = static_cast<std::uint8_t>(letter);
    // Letters below first or above last are rejected before indexing, so entries is never read out
    // of range.
    if (c < table.first || c > table.last || table.entries[c - table.first] == table.marker) {
        return -1;
    }
    return table.entries[c - table.first];
}

}  // namespace orin::toml
