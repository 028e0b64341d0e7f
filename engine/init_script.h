// The start-up scripts: commands, one per line, that the hosting program
// runs once right after building its database and before serving anyone
// (typically a restore, or creates and inserts). "init.qdr" holds text
// commands; the binary engine's script runner shares the reading and the
// messages (run_script_file).
#pragma once

#include <functional>
#include <string_view>

#include "engine/database.h"

namespace orin::db::nosql::nosql_db {

// The script's file name, read from the current directory.
inline constexpr const char* init_script_name = "init.qdr";

// Runs one line of a script; false: the line failed.
using script_line_runner = std::function<bool(std::string_view line)>;

// Runs every non-empty line of the file `name` in the current directory
// through run_line, in order. A file that cannot be read prints
// "unable to open file <name>" and "load <name> failed" and runs nothing.
// The first line that answers false (or runs out of memory) prints
// exec failed with:"<line>" at line <n> (n counts the non-empty lines from
// 0) and ends the script; what earlier lines did stays. A carriage return
// before a newline stays part of its line.
void run_script_file(const char* name, const script_line_runner& run_line);

// Runs "init.qdr" through the command dispatcher, each line with a fresh
// result set that is released afterwards. Takes no lock itself: each
// command takes the database lock.
void run_init_script(database& db);

}  // namespace orin::db::nosql::nosql_db
