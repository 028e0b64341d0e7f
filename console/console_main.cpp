#include "console/console_main.h"

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "console/banner.h"
#include "console/console_handlers.h"
#include "console/command_report.h"
#include "console/command_text.h"
#include "console/line_reader.h"
#include "console/prompt_loop.h"
#include "core/result_set.h"
#include "engine/command_dispatcher.h"
#include "engine/database.h"
#include "engine/init_script.h"
#include "platform/console.h"
#include "platform/line_editor.h"

namespace orin::console {

namespace {

using orin::db::nosql::nosql_db::database;

// The process's one database; it lives until the process ends.
database* console_database = nullptr;

enum class console_word { none, exit, cls, version, help };

// A word matches when the line begins with it (bytes compared over the
// word's own length): "exit now" is exit, "ex" is no word.
console_word word_of(std::string_view line) {
    struct entry {
        std::string_view text;
        console_word word;
    };
    constexpr entry words[] = {{"exit", console_word::exit},
                               {"cls", console_word::cls},
                               {"version", console_word::version},
                               {"help", console_word::help}};
    for (const entry& candidate : words) {
        if (line.substr(0, candidate.text.size()) == candidate.text) return candidate.word;
    }
    return console_word::none;
}

void execute(database& db, const std::string& text, result_set& answer) {
    const command_clock clock;
    const bool ok = orin::db::nosql::nosql_db::command_dispatcher(db, text.data(), text.size(), answer);
    const std::int32_t us = clock.elapsed_us();
    if (ok && print_answer(answer)) {
        print_execute_time(us);
    } else {
        print_execute_failed(us);
    }
}

// One console line: a console word, or a command. false: exit.
bool handle_line(database& db, bool gb18030_input, std::string_view line) {
    switch (word_of(line)) {
        case console_word::exit: return false;
        case console_word::cls: std::fputs("\033[2J\033[H", stdout); return true;
        case console_word::version: print_version_line(); return true;
        case console_word::help: print_help(); return true;
        case console_word::none: break;
    }
    std::string text;
    if (!command_text_of(line, gb18030_input, text)) return true;
    result_set answer;  // a fresh set per command; released at the end of the pass
    execute(db, text, answer);
    return true;
}

}  // namespace

int console_main() {
    // The terminal's character set decides how typed lines are decoded; it
    // is read before the process's own locale is set.
    const bool gb18030_input = platform::terminal_codeset_is_gb18030();
    std::setlocale(LC_ALL, "zh_CN.UTF-8");
    install_console_handlers();
    std::atexit(local_on_exit);
    print_banner();
    console_database = new database();
    orin::db::nosql::nosql_db::run_init_script(*console_database);
    const std::unique_ptr<platform::line_editor> editor = platform::open_terminal_line_editor();
    line_reader reader(stdin, max_line_bytes, editor.get());
    run_prompt_loop(reader, [&](std::string_view line) { return handle_line(*console_database, gb18030_input, line); });
    return 0;
}

}  // namespace orin::console
