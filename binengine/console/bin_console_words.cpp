/*
 * Sorts a console line into a console word or a command by its leading characters, and tests
 * whether a command's text is hex.
 */
#include "binengine/console/bin_console_words.h"

namespace orin::db::nosql {

bin_console_word bin_console_word_of(std::string_view line) {
    if (line.starts_with("exit")) return bin_console_word::exit;
    if (line.starts_with("gen")) return bin_console_word::gen;
    if (line.starts_with("cls")) return bin_console_word::cls;
    if (line.starts_with("version")) return bin_console_word::version;
    // The size test keeps a bare "run" out of this case, so it falls through to command.
    if (line.size() > 3 && line.starts_with("run")) return bin_console_word::run;
    if (line.starts_with("help")) return bin_console_word::help;
    return bin_console_word::command;
}

bool is_hex_line(std::string_view text) {
    for (const char c : text) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        // Blanks are accepted, so "08 00" counts as hex. An empty text never enters the loop and
        // answers true.
        if (!digit && !letter && c != ' ') return false;
    }
    return true;
}

}  // namespace orin::db::nosql
