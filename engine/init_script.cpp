#include "engine/init_script.h"

#include <cstdio>
#include <string>

#include "core/byte_search.h"
#include "core/result_set.h"
#include "core/xvector.h"
#include "engine/command_dispatcher.h"
#include "engine/whole_file.h"

namespace orin::db::nosql::nosql_db {

void run_init_script(database& db) {
    std::string script;
    if (read_whole_file(init_script_name, script) != file_read::done) {
        const std::string_view name = init_script_name;
        std::printf("unable to open file %.*s\n", static_cast<int>(name.size()), name.data());
        std::printf("load init.qdr failed\n");
        return;
    }
    orin::xstr newline;
    newline.assign("\n");
    orin::xvector<orin::xstr> lines;
    orin::split(script.data(), script.size(), newline, lines, true);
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
