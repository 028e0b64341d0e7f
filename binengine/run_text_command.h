// Running the text forms of binary commands: hex text (console lines of hex
// digits, the start-up script, exec_h), word text (other console lines,
// exec_p) and numeric text (the console words gen and run, the library's
// gen and gen_and_run). Each builds one record and runs it through
// run_binary_command (binengine/command_handlers.h), which takes the
// database lock in its command's mode.
//
// Memory: the run itself never throws (run_binary_command turns running out
// of memory into a refusal); building the record may throw std::bad_alloc,
// which the caller's command boundary (console line, script line, C entry
// point) catches. Nothing has changed in the database when it does.
// Thread safety: any number of threads may run commands on one database.
#pragma once

#include <cstdint>
#include <string>

#include "binengine/bin_database.h"
#include "binengine/usage_texts.h"
#include "core/result_set.h"

namespace orin::db::nosql {

// Decodes hex text (binengine/hex_text.h: decoding ends at the first pair
// that is not hexadecimal, an odd last character is ignored) and runs the
// record. false: no byte decoded, a first byte above 9, or the handler's
// refusal. Takes no lock of its own.
// requires: text points to `length` readable bytes (may be null when 0);
// `out` is empty.
bool run_hex_command(bin_database& db, const char* text, std::uint64_t length, result_set& out);

// Splits word text and builds its record with the word encoders
// (binengine/plain_encoders.h) under the database lock held shared, then
// releases the lock and runs the record; `record` receives the record that
// was built (empty when none was). Between the two another thread may
// change the database; the handler then works on it as it finds it.
// false: nothing was built (a line that does not split, no command word, a
// refused encoder), or the handler's refusal.
// requires: as run_hex_command.
bool run_plain_command(bin_database& db, const char* text, std::uint64_t length, result_set& out,
                       std::string& record);

// Splits numeric text and answers gen_command's output for it
// (binengine/gen_command.h): the record, its hex text when `hex` is set, or
// a usage text in `style`. A text that does not split is no command and
// gives "bad command type\n". Pure function.
// requires: text points to `length` readable bytes (may be null when 0).
std::string gen_command_text(const char* text, std::uint64_t length, bool hex, usage_style style);

}  // namespace orin::db::nosql
