/*
 * Builds the usage texts from the code tables as fixed-width lines. put_line starts from a row of
 * blanks and copies each text to its column, while put_cmd_table and put_ins_table lay out the
 * operation codes. usage_text picks an entry by command code and adds the table and type help it
 * calls for. Every text is built anew on each call.
 */
#include "binengine/usage_texts.h"

#include <array>
#include <initializer_list>
#include <string>

#include "binengine/code_tables.h"

namespace orin::db::nosql {
namespace {

// Writes text into line at column `at`; the line was made wide enough.
void place(std::string& line, std::size_t at, std::string_view text) { text.copy(line.data() + at, text.size()); }

// A line of `width` blanks with the given texts at their columns, and "\n".
struct column_text {
    // Column where the text's first character goes; at plus the text's length must not pass the
    // line's width.
    std::size_t at;
    std::string_view text;
};
void put_line(std::string& out, std::size_t width, std::initializer_list<column_text> columns) {
    std::string line(width, ' ');
    for (const column_text& column : columns) place(line, column.at, column.text);
    out += line;
    out += '\n';
}

// The operation code table of the get, set and del texts: a header and 8
// rows; row r holds the codes r, r + 8, r + 16 and r + 24, each entry's word
// at column 0, 16, 33 or 50 and its number 13 columns further on.
constexpr std::size_t cmd_table_width = 65;
constexpr std::array<std::size_t, 4> cmd_table_columns = {0, 16, 33, 50};
constexpr std::size_t cmd_number_offset = 13;

void put_cmd_table(std::string& out, command_code code) {
    put_line(out, cmd_table_width, {{29, "cmd_type"}});
    for (int row = 0; row < 8; ++row) {
        std::string line(cmd_table_width, ' ');
        for (std::size_t column = 0; column < cmd_table_columns.size(); ++column) {
            // Codes go down the columns: row 2 holds codes 2, 10, 18 and 26, and code 10's word
            // starts at column 16 with its number at 29.
            const int cmd = row + 8 * static_cast<int>(column);
            // Past the last code the rest of the row stays blank; a break suffices because the
            // later columns hold larger codes.
            if (cmd >= cmd_type_count) break;
            const cmd_type_info& info = cmd_type_infos[static_cast<std::size_t>(cmd)];
            const std::size_t at = cmd_table_columns[column];
            place(line, at, code == command_code::del ? info.del_word : info.get_word);
            // get numbers every code; set and del number only the codes their table entry offers,
            // so the others show the word alone.
            const bool numbered = code == command_code::get || (code == command_code::set && info.set_offers) ||
                                  (code == command_code::del && info.del_offers);
            if (numbered) place(line, at + cmd_number_offset, std::to_string(cmd));
        }
        out += line;
        out += '\n';
    }
}

void put_ins_table(std::string& out) {
    constexpr std::size_t width = 35;
    put_line(out, width, {{18, "cmd_type"}});
    // Code 0, the plain insert, has no word: its line carries only the number.
    put_line(out, width, {{34, "0"}});
    constexpr std::array<std::string_view, 4> words = {"first", "last", "ptr_at", "nth"};
    for (std::size_t i = 0; i < words.size(); ++i) {
        put_line(out, width, {{23, words[i]}, {34, std::to_string(i + 1)}});
    }
}

struct usage_entry {
    std::string_view long_first_line;
    std::string_view short_text;  // empty: the long text alone serves both
};

// By command code.
constexpr std::array<usage_entry, command_code_count> usage_entries = {{
    {"bad get command, format: 0 key cmd_type [p1type p1val] [p2type p2val]\n", "bad get command\n"},
    {"bad set command, format: 1 key cmd_type p1type p1val [p2type p2val] [p3type p3val] \n", "bad set command\n"},
    {"", ""},
    {"bad ins command, format: 3 key cmd_type p1type p1val [p2type p2val]\n", "bad ins command\n"},
    {"bad del command, format: 4 key cmd_type [p1type p1val] [p2type p2val]\n", "bad del command\n"},
    {"bad era command, format: 5 key\n", ""},
    {"bad rst command, format: 6 path\n", ""},
    {"bad bck command, format: 7 path\n", ""},
    {"", ""},
    {"bad crt command, format: 9 contype p1type [p2type] [maxcount]\n", "bad crt command\n"},
}};

}  // namespace

std::string type_help_text() {
    constexpr std::size_t width = 50;
    std::string out;
    put_line(out, width, {{6, "contain and param type infomation"}});
    put_line(out, width, {{11, "contype:"}, {33, "type:"}});
    // Line i pairs kind i with element type i. The loop runs over the kinds, and the datetime line
    // after it has no kind beside it.
    for (int i = 0; i < contype_count; ++i) {
        const std::string number = std::to_string(i);
        put_line(out, width,
                 {{12, kind_help_word(static_cast<contype>(i))},
                  {25, number},
                  {33, type_name(static_cast<type_code>(i))},
                  {43, number}});
    }
    put_line(out, width, {{33, type_name(type_code::datetime)}, {43, std::to_string(type_code_count - 1)}});
    return out;
}

std::string usage_text(command_code code, usage_style style) {
    const usage_entry& entry = usage_entries[static_cast<std::size_t>(code)];
    // The embedded style answers the short text where one exists. era, rst and bck have none, so
    // they give their long format line in both styles.
    if (style == usage_style::embedded && !entry.short_text.empty()) return std::string(entry.short_text);

    std::string out(entry.long_first_line);
    switch (code) {
        case command_code::get:
        case command_code::set:
        case command_code::del: put_cmd_table(out, code); break;
        case command_code::ins: put_ins_table(out); break;
        default: break;
    }
    // Only the entries with a short text (get, set, ins, del and crt) end with the type help.
    if (!entry.short_text.empty()) out += type_help_text();
    return out;
}

}  // namespace orin::db::nosql
