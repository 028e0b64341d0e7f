#include "engine/init_script.h"

#include <cstdio>
#include <new>
#include <string>

#include "core/byte_search.h"
#include "core/control_escape.h"
#include "core/result_set.h"
#include "core/xvector.h"
#include "engine/command_dispatcher.h"
#include "engine/whole_file.h"

namespace orin::db::nosql::nosql_db {

namespace {

// Reads the script and cuts it into lines. false: the file cannot be read,
// or there is no memory for its text or its lines.
bool load_script_lines(const char* name, orin::xvector<orin::xstr>& lines) {
    try {
        std::string script;
        if (read_whole_file(name, script) != file_read::done) return false;
        orin::xstr newline;
        newline.assign("\n");
        orin::split(script.data(), script.size(), newline, lines, true);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The failed line as the message shows it: its control bytes as escapes,
// or nothing when there is no memory even for that.
std::string escape_shown_line(std::string_view line) {
    try {
        return orin::escape_control_bytes(line);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

bool run_line_or_refuse(const script_line_runner& run_line, std::string_view line) {
    try {
        return run_line(line);
    } catch (const std::bad_alloc&) {
        return false;  // the start-up script is a command boundary: no memory is a failed line
    }
}

}  // namespace

void run_script_file(const char* name, const script_line_runner& run_line) {
    orin::xvector<orin::xstr> lines;
    if (!load_script_lines(name, lines)) {
        const std::string_view shown = name;
        std::printf("unable to open file %.*s\n", static_cast<int>(shown.size()), shown.data());
        std::printf("load %s failed\n", name);
        return;
    }
    for (std::uint64_t line = 0; line < lines.size; ++line) {
        const std::string_view command(lines[line].data, lines[line].size);
        if (!run_line_or_refuse(run_line, command)) {
            const std::string shown = escape_shown_line(command);
            std::printf("exec failed with:\"%.*s\" at line %d\n", static_cast<int>(shown.size()), shown.data(),
                        static_cast<int>(line));
            return;
        }
    }
}

void run_init_script(database& db) {
    run_script_file(init_script_name, [&db](std::string_view command) {
        result_set answer;
        return command_dispatcher(db, command.data(), command.size(), answer);
    });
}

}  // namespace orin::db::nosql::nosql_db
