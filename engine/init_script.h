// The start-up script "init.qdr": text commands, one per line, that the
// hosting program runs once right after building its database and before
// serving anyone (typically a restore, or creates and inserts).
#pragma once

#include "engine/database.h"

namespace orin::db::nosql::nosql_db {

// The script's file name, read from the current directory.
inline constexpr const char* init_script_name = "init.qdr";

// Runs every non-empty line of "init.qdr" in the current directory through
// the command dispatcher, in order, each with a fresh result set that is
// released afterwards. A missing file prints "unable to open file init.qdr"
// and "load init.qdr failed" and runs nothing. The first command that
// answers false prints exec failed with:"<command>" at line <n> (n counts
// the non-empty lines from 0) and ends the script; what earlier lines did
// stays. A carriage return before a newline stays part of its command.
// Takes no lock itself: each command takes the database lock.
void run_init_script(database& db);

}  // namespace orin::db::nosql::nosql_db
