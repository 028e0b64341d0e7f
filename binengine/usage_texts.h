// The texts the command generator answers in place of a command whose
// words are missing or wrong. The console's generator answers the long
// texts (a format line, for get, set and del a table of their operation
// codes, for ins its own table, and for get, set, ins, del and create the
// type help text); the embedded library's answers short ones for those five
// commands. Built on each call from the code tables; pure functions.
#pragma once

#include <string>
#include <string_view>

#include "binengine/binary_command_format.h"

namespace orin::db::nosql {

enum class usage_style : std::uint8_t {
    console,   // long texts with their tables
    embedded,  // one short line for get, set, ins, del and create
};

// The answer to a command word that is missing or not a digit 0 to 9.
inline constexpr std::string_view bad_command_type_text = "bad command type\n";

// The kinds and element types with their codes: 16 lines of 50 characters
// and "\n" each.
std::string type_help_text();

// The usage text of a command. kvs and clear need no word and have none:
// they give the empty text.
std::string usage_text(command_code code, usage_style style);

}  // namespace orin::db::nosql
