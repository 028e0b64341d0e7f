#include "engine/init_script.h"

#include <cstdio>
#include <new>
#include <string>

#include "core/byte_search.h"
#include "core/result_set.h"
#include "core/xvector.h"
#include "engine/command_dispatcher.h"
#include "engine/whole_file.h"

namespace orin::db::nosql::nosql_db {

namespace {

// Reads the script and cuts it into lines. false: the file cannot be read,
// or there is no memory for its text or its lines.
bool load_script_lines(orin::xvector<orin::xstr>& lines) {
    try {
        std::string script;
        if (read_whole_file(init_script_name, script) != file_read::done) return false;
        orin::xstr newline;
        newline.assign("\n");
        orin::split(script.data(), script.size(), newline, lines, true);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace

void run_init_script(database& db) {
    orin::xvector<orin::xstr> lines;
    if (!load_script_lines(lines)) {
        const std::string_view name = init_script_name;
        std::printf("unable to open file %.*s\n", static_cast<int>(name.size()), name.data());
        std::printf("load init.qdr failed\n");
        return;
    }
    for (std::uint64_t line = 0; line < lines.size; ++line) {
        const orin::xstr& command = lines[line];
        result_set answer;
        const bool done = command_dispatcher(db, command.data, command.size, answer);
        answer.destroy();
        if (!done) {
            std::printf("exec failed with:\"%.*s\" at line %d\n", static_cast<int>(command.size), command.data,
                        static_cast<int>(line));
            return;
        }
    }
}

}  // namespace orin::db::nosql::nosql_db
