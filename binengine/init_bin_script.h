// The binary engine's start-up script "init.qdr.bin": hex commands, one per
// line, that vyr_bin_local and libvyr_bin_embed.so run once right after
// building their database. Read and reported like "init.qdr"
// (engine/init_script.h: run_script_file); a carriage return before a
// newline is the odd last character that hex decoding ignores.
#pragma once

#include "binengine/bin_database.h"

namespace orin::db::nosql {

// The script's file name, read from the current directory.
inline constexpr const char* init_bin_script_name = "init.qdr.bin";

// Runs every non-empty line of "init.qdr.bin" with run_hex_command, in
// order, until the first that fails; the answers are dropped. Messages (on
// standard output): "unable to open file init.qdr.bin" and
// "load init.qdr.bin failed" when it cannot be read; exec failed
// with:"<line>" at line <n> for the first failing line (n counts the
// non-empty lines from 0). Takes no lock itself: each command takes the
// database lock.
void run_init_bin_script(bin_database& db);

}  // namespace orin::db::nosql
