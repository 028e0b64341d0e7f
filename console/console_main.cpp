#include "console/console_main.h"

#include <chrono>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include "console/banner.h"
#include "console/console_handlers.h"
#include "console/command_text.h"
#include "console/line_reader.h"
#include "console/result_table_printer.h"
#include "core/result_set.h"
#include "engine/command_dispatcher.h"
#include "engine/database.h"
#include "engine/init_script.h"
#include "platform/console.h"

namespace orin::console {

namespace {

using orin::db::nosql::nosql_db::database;

constexpr const char* prompt = "vyr_qel_local:>";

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

std::int32_t elapsed_us(std::chrono::steady_clock::time_point t0, std::chrono::steady_clock::time_point t1) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count();
    return static_cast<std::int32_t>(ns / 1000);
}

// Prints the answer's table. false: the table text could not be allocated
// (what was printed of it stays); the console goes on with the next line.
bool print_answer(const result_set& answer) {
    try {
        result_table_printer(answer);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void execute(database& db, const std::string& text, result_set& answer) {
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = orin::db::nosql::nosql_db::command_dispatcher(db, text.data(), text.size(), answer);
    const auto t1 = std::chrono::steady_clock::now();
    if (ok && print_answer(answer)) {
        std::printf("execute time: %d us\n", elapsed_us(t0, t1));
    } else {
        std::printf("execute failed! and time: %d us\n", elapsed_us(t0, t1));
    }
}

void prompt_loop(database& db, bool gb18030_input) {
    line_reader reader(stdin);
    std::string text;
    for (;;) {
        std::fputs(prompt, stdout);
        std::fflush(stdout);  // the signal handlers cannot flush: keep nothing buffered while waiting
        const line_reader::outcome got = reader.read();
        if (got == line_reader::outcome::end) return;
        if (got == line_reader::outcome::too_long) {
            std::printf("line longer than %zu bytes: not executed\n", max_line_bytes);
            continue;
        }
        const std::string_view line = reader.line();
        if (line.empty()) continue;
        switch (word_of(line)) {
            case console_word::exit: return;
            case console_word::cls: std::fputs("\033[2J\033[H", stdout); continue;
            case console_word::version: print_version_line(); continue;
            case console_word::help: print_help(); continue;
            case console_word::none: break;
        }
        if (!command_text_of(line, gb18030_input, text)) continue;
        result_set answer;  // a fresh set per command; released at the end of the pass
        execute(db, text, answer);
        std::fflush(stdout);
    }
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
    prompt_loop(*console_database, gb18030_input);
    return 0;
}

}  // namespace orin::console
