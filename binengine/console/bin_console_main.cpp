#include "binengine/console/bin_console_main.h"

#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>

#include "binengine/bin_database.h"
#include "binengine/command_handlers.h"
#include "binengine/console/bin_console_words.h"
#include "binengine/gen_command.h"
#include "binengine/hex_text.h"
#include "binengine/init_bin_script.h"
#include "binengine/run_text_command.h"
#include "binengine/split_command.h"
#include "console/banner.h"
#include "console/command_report.h"
#include "console/console_handlers.h"
#include "console/gb18030_decoder.h"
#include "console/line_reader.h"
#include "console/prompt_loop.h"
#include "core/result_set.h"
#include "platform/console.h"
#include "platform/line_editor.h"

namespace orin::db::nosql {

namespace {

using console::command_clock;

constexpr const char* gen_help =
    "    gen cmd cmd_params   generate command with params.\n"
    "        create      9 contype p1type [p2type] [maxcount].\n"
    "        kvs         2 [key]\n"
    "        erase       5  key \n"
    "        restore     6  path\n"
    "        backup      7  path\n"
    "        clear       8      \n"
    "        del         4  key cmd_type [p1type p1val] [p2type p2val]\n"
    "        set         1  key cmd_type [p1type p1val] [p2type p2val]\n"
    "        ins         3  key cmd_type p1type p1val [p2type p2val]\n"
    "        get         0  key cmd_type [p1type p1val] [p2type p2val]\n"
    "\n\n";

constexpr const char* more_help_words =
    "    gen       gen hex command.\n"
    "    run       run generated hex command.\n";

void print_text(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// The command text of a line: a line typed on a GB18030 terminal converted
// to UTF-8, any other as it is. false: the line does not convert.
bool line_to_utf8(std::string_view line, bool gb18030_input, std::string& text) {
    if (!gb18030_input) {
        text.assign(line);
        return true;
    }
    std::size_t decoded_before_failure = 0;
    return console::convert_gb18030_line(line.data(), line.size(), text, decoded_before_failure);
}

// Prints the answer after the command ran: its table, the record built for
// a word command when there is one, and the time.
void report(bool ok, const result_set& answer, std::int32_t us, const std::string* word_record) {
    ok = ok && console::print_answer(answer);
    if (word_record != nullptr) {
        const std::string hex = hex_text(*word_record);
        std::printf("execute cmd(hex): %.*s\n", static_cast<int>(hex.size()), hex.data());
    }
    if (ok) {
        console::print_execute_time(us);
    } else {
        console::print_execute_failed(us);
    }
}

class bin_console {
public:
    explicit bin_console(bool gb18030_input) : gb18030_input_(gb18030_input) {}

    // One console line. false: exit.
    bool handle_line(std::string_view line) {
        const command_clock line_clock;
        try {
            return dispatch(line);
        } catch (const std::bad_alloc&) {
            // The console is a command boundary: a line that runs out of
            // memory fails like a refused command and the console goes on.
            console::print_execute_failed(line_clock.elapsed_us());
            return true;
        }
    }

    bin_database& database() { return db_; }

private:
    bool dispatch(std::string_view line) {
        switch (bin_console_word_of(line)) {
            case bin_console_word::exit: return false;
            case bin_console_word::gen: generate(line); return true;
            case bin_console_word::cls: std::fputs("\033[2J\033[H", stdout); return true;
            case bin_console_word::version: console::print_version_line(); return true;
            case bin_console_word::run: run_numeric(line); return true;
            case bin_console_word::help: console::print_help("command", more_help_words); return true;
            case bin_console_word::command: break;
        }
        std::string text;
        if (!line_to_utf8(line, gb18030_input_, text)) return true;
        if (is_hex_line(text)) {
            run_hex(text);
        } else {
            run_words(text);
        }
        return true;
    }

    // gen: the hex text of the record, or a usage text; the generator's
    // help when no command word follows.
    void generate(std::string_view line) {
        std::string text;
        std::array<command_token, max_command_words> words;
        unescaped_copies copies;
        std::size_t count = 0;
        if (line.size() > 3 && line_to_utf8(line, gb18030_input_, text)) {
            count = split_command(text.data(), text.size(), words, copies);
        }
        if (count < 2 || token_view(words[1]).empty()) {
            std::fputs(gen_help, stdout);
            return;
        }
        print_text(gen_command(std::span(words).first(count), true, usage_style::console));
        std::fputs("\n", stdout);
    }

    // run: the record of the numeric text, shown as hex text, then run.
    void run_numeric(std::string_view line) {
        std::string text;
        if (!line_to_utf8(line, gb18030_input_, text)) return;
        const std::string record = gen_command_text(text.data(), text.size(), false, usage_style::console);
        const std::string hex = hex_text(record);
        std::printf("will execute: %.*s\n", static_cast<int>(hex.size()), hex.data());
        result_set answer;
        const command_clock clock;
        const bool ok =
            run_binary_command(db_, reinterpret_cast<const std::uint8_t*>(record.data()), record.size(), answer);
        report(ok, answer, clock.elapsed_us(), nullptr);
    }

    void run_hex(const std::string& text) {
        result_set answer;
        const command_clock clock;
        const bool ok = run_hex_command(db_, text.data(), text.size(), answer);
        report(ok, answer, clock.elapsed_us(), nullptr);
    }

    void run_words(const std::string& text) {
        result_set answer;
        std::string record;
        const command_clock clock;
        const bool ok = run_plain_command(db_, text.data(), text.size(), answer, record);
        report(ok, answer, clock.elapsed_us(), &record);
    }

    bool gb18030_input_;
    bin_database db_;
};

// The process's one console and database; they live until the process
// ends (the signal handlers end it without unwinding), so they are never
// freed.
bin_console* console_session = nullptr;

}  // namespace

int bin_console_main() {
    // The terminal's character set decides how typed lines are decoded; it
    // is read before the process's own locale is set.
    const bool gb18030_input = platform::terminal_codeset_is_gb18030();
    std::setlocale(LC_ALL, "zh_CN.UTF-8");
    console::install_console_handlers();
    std::atexit(console::local_on_exit);
    console::print_banner("vyr_local_mem", console::version_text());
    console_session = new bin_console(gb18030_input);
    run_init_bin_script(console_session->database());
    const std::unique_ptr<platform::line_editor> editor = platform::open_terminal_line_editor();
    console::line_reader reader(stdin, console::max_line_bytes, editor.get());
    console::run_prompt_loop(reader, [](std::string_view line) { return console_session->handle_line(line); });
    return 0;
}

}  // namespace orin::db::nosql
