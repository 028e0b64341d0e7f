// How vyr_bin_local reads a console line: a console word, recognised on the
// line as typed by its first characters, or a command in hex form (only
// blanks and hexadecimal digits) or in word form (anything else).
// Pure functions; thread-safe.
#pragma once

#include <string_view>

namespace orin::db::nosql {

enum class bin_console_word {
    exit,     // begins with "exit"
    gen,      // begins with "gen": the generator, or its help when no command follows
    cls,      // begins with "cls"
    version,  // begins with "version"
    run,      // longer than 3 characters and begins with "run"
    help,     // begins with "help"
    command,  // any other line
};

// The word of a line, tested in the order above ("runx" is run, "run" alone
// a command, "genx" gen, "versionxyz" version, "helpme" help).
bin_console_word bin_console_word_of(std::string_view line);

// True iff the text is made only of blanks (0x20) and the characters 0-9,
// A-F and a-f: the console runs it as hex text ("add", "cafe" and "e 5"
// included). requires: text is not empty.
bool is_hex_line(std::string_view text);

}  // namespace orin::db::nosql
