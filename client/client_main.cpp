#include "client/client_main.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "client/client_arguments.h"
#include "client/client_session.h"
#include "client/client_version.h"
#include "console/banner.h"
#include "console/line_reader.h"
#include "platform/console.h"
#include "platform/line_editor.h"
#include "platform/terminal.h"

namespace orin::client {

namespace {

constexpr const char* release_code = "tarn";

void print_start_texts() {
    const unsigned code_page = platform::console_output_cp();
    platform::set_console_output_cp(platform::utf8_code_page);
    std::printf("vyr_client: the network console of vyr_server; type help for its words.\n");
    std::printf("\n\n\n\n");
    std::fflush(stdout);
    platform::set_console_output_cp(code_page);
    std::printf("vyr_nosql_c version: %s by %s, mail: %s. code is: %s.\n",
                console::version_text(client_build_number).c_str(), VYR_AUTHOR, VYR_MAIL, release_code);
}

// Reads the password line from standard input, not echoed on a terminal.
// false: the input ended first, or the line was too long.
bool read_password(console::line_reader& lines, std::string& password) {
    platform::echo_off quiet;
    if (quiet.active()) {
        std::fputs("password: ", stderr);
        std::fflush(stderr);
    }
    const console::line_reader::outcome got = lines.read();
    if (quiet.active()) std::fputs("\n", stderr);
    if (got != console::line_reader::outcome::line) return false;
    password.assign(lines.line());
    return true;
}

// The password of the command line: copied, then wiped from argv.
std::string take_password_argument(char* argument) {
    std::string password(argument);
    std::memset(argument, 0, password.size());
    return password;
}

}  // namespace

int client_main(int argc, char** argv) {
    // The terminal's character set decides how typed lines are decoded; it
    // is read before the process's own locale is set.
    const bool gb18030_input = platform::terminal_codeset_is_gb18030();
    std::setlocale(LC_ALL, "zh_CN.UTF-8");
    print_start_texts();
    client_arguments arguments;
    if (!parse_client_arguments(argc, argv, arguments)) {
        std::printf("\nusage: user password ip port.\n        default: ip = 127.0.0.1 port = 55554\n");
        return 0;
    }
    // The password line is read as plain bytes (not echoed, never in the
    // history); the editor takes the command lines.
    const std::unique_ptr<platform::line_editor> editor = platform::open_terminal_line_editor();
    console::line_reader lines(stdin, console::max_line_bytes, editor.get());
    std::string password;
    if (std::strcmp(arguments.password, "-") == 0) {
        if (!read_password(lines, password)) {
            std::printf("no password line on standard input.\n");
            return -1;  // no login was tried: the session could not start, as when the connect fails
        }
    } else {
        password = take_password_argument(arguments.password);
    }
    return client_session(arguments.user, password, arguments.ip, arguments.port,
                          session_input{lines, gb18030_input});
}

}  // namespace orin::client
