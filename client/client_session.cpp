/*
 * Drives the console client's session. It opens a link with blocking socket settings, logs in,
 * then reads lines at a prompt. Each line is decoded into command text: exit ends the loop, a line
 * beginning with cls, version or help acts locally, and anything else is framed and sent. Its
 * answer is received piece by piece through read_answer_timed, which prints the table with the
 * microseconds since the send. The loop logs out when it ends, whether by exit or by the end of
 * input.
 */
#include "client/client_session.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string_view>

#include "client/client_version.h"
#include "client/server_exchange.h"
#include "client/socket_settings.h"
#include "console/banner.h"
#include "console/command_text.h"
#include "console/result_table_printer.h"
#include "core/le_codec.h"
#include "core/result_set.h"
#include "platform/clock.h"
#include "wire/frames.h"
#include "wire/wire_format.h"

namespace orin::client {

namespace {

// Most bytes one receive takes.
constexpr std::size_t receive_buffer_bytes = 1'048'576;

// Receives and sends wait without a time limit, so receive_piece blocks until bytes or an error
// arrive; keep-alive is on here, unlike in the library's settings.
constexpr socket_setting console_socket_settings[] = {reuse_address_off,     receive_buffer_64k, send_buffer_64k,
                                                      receive_waits_forever, send_waits_forever, keep_alive(true)};

enum class console_word { none, cls, version, help };

// The words other than exit act when the line begins with them ("clsx" is cls).
console_word word_of(std::string_view line) {
    struct entry {
        std::string_view text;
        console_word word;
    };
    // The entries are checked in order and matched as prefixes, so "helpme" is help and "versionx"
    // is version.
    constexpr entry words[] = {
        {"cls", console_word::cls}, {"version", console_word::version}, {"help", console_word::help}};
    for (const entry& candidate : words) {
        if (line.starts_with(candidate.text)) return candidate.word;
    }
    return console_word::none;
}

// Converts elapsed nanoseconds to whole microseconds, truncating: 2'345'999 ns gives 2345 us.
int elapsed_us(std::int64_t start_ns) { return static_cast<int>((platform::monotonic_ns() - start_ns) / 1000); }

// Prints an executed command's table. false: the table text could not be
// allocated (what was printed of it stays).
bool print_table(const result_set& answer) {
    try {
        console::result_table_printer(answer);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Prints the whole answer in `link`, received `us` microseconds after its command was sent.
void print_answer(server_link& link, int us) {
    result_set answer;
    const char* problem = nullptr;
    switch (read_answer(link.answer(), answer, problem)) {
        case answer_kind::executed:
            // A table that cannot be allocated is reported as a bad answer, and the command as
            // failed.
            if (print_table(answer)) {
                std::printf("execute successful, use time: %d us.\n", us);
                return;
            }
            problem = "the table does not fit in memory";
            break;
        case answer_kind::refused:
        case answer_kind::malformed: break;
    }
    // A refused answer leaves problem null, so only the failure line is printed for it.
    if (problem != nullptr) std::printf("bad answer: %s\n", problem);
    std::printf("execute failed, use time: %d us.\n", us);
}

// Sends one command and prints its answer.
void run_command(server_link& link, const std::string& text) {
    byte_buffer frame;
    if (!wire::put_request_frame(frame, text)) return;  // a console line is far below the frame limit
    const std::int64_t start_ns = platform::monotonic_ns();
    // A failed send closes the link; the answer's receive then fails at once.
    link.send_frame(frame);
    link.start_answer(wire::max_payload_bytes);
    int got = 0;
    try {
        // read_answer_timed answers 0 until the frame is whole, a positive value once the answer
        // is printed, and a negative value when the link is closed.
        while ((got = read_answer_timed(link, start_ns)) == 0) {
        }
    } catch (const std::bad_alloc&) {
        std::printf("the answer does not fit in memory.\n");
        link.close();  // the rest of the answer was not read, so the stream cannot be followed
        got = -1;
    }
    if (got < 0) std::printf("socket is closed.\n");
}

int prompt_loop(server_link& link, const char* ip, session_input input) {
    std::string text;
    const std::string prompt = std::string(ip) + ":>";
    for (;;) {
        const console::line_reader::outcome got = input.lines.read_prompted(prompt.c_str());
        if (got == console::line_reader::outcome::end) break;
        if (got == console::line_reader::outcome::too_long) {
            std::printf("line longer than %zu bytes: not executed\n", console::max_line_bytes);
            continue;
        }
        const std::string_view line = input.lines.line();
        if (line.empty()) continue;
        // Lines that command_text_of cannot turn into command text are skipped without being sent.
        if (!console::command_text_of(line, input.gb18030, text)) continue;
        // exit is compared against the decoded text and must match it exactly, while the other
        // words match the raw line by prefix.
        if (text == "exit") break;
        switch (word_of(line)) {
            case console_word::cls: std::fputs("\033[2J\033[H", stdout); continue;
            case console_word::version: console::print_version_line(client_build_number); continue;
            case console_word::help: console::print_help("sql"); continue;
            case console_word::none: break;
        }
        run_command(link, text);
        std::fflush(stdout);
    }
    // Reached both on exit and at the end of input; on a link that is already closed, log_out does
    // nothing.
    link.log_out();
    return 0;
}

}  // namespace

int read_answer_timed(server_link& link, std::int64_t start_ns) {
    switch (link.receive_piece()) {
        case receive_outcome::incomplete: return 0;
        case receive_outcome::failed:
            // errno is still the receive's own, because the link keeps it across the close; EAGAIN
            // gets its own message.
            std::printf(errno == EAGAIN ? "rsz == -1 and errno == EAGAIN.\n" : "rsz == -1.\n");
            return -1;
        case receive_outcome::closed: std::printf("rsz == 0 and error is: %s\n", std::strerror(errno)); return -1;
        case receive_outcome::malformed: std::printf("bad answer: length field cannot be followed\n"); return -1;
        case receive_outcome::answer: break;
    }
    print_answer(link, elapsed_us(start_ns));
    // The length is clamped to 1..INT32_MAX, so a whole answer never reads as 0 (incomplete) or as
    // negative (failed); a length field of 0 gives 1.
    return static_cast<int>(std::max<std::uint32_t>(1, std::min<std::uint32_t>(link.answer_length(), INT32_MAX)));
}

int client_session(const std::string& user, const std::string& password, const char* ip, std::uint16_t port,
                   session_input input) {
    server_link link(receive_buffer_bytes);
    // open prints its own error message; -1 is the session's code for a connect that failed.
    if (!link.open(ip, port, console_socket_settings)) return -1;
    // Every login failure still returns 0; only a link that could not be opened returns -1.
    switch (log_in(link, user, password)) {
        case login_outcome::accepted: std::printf("login successful.\n"); break;
        case login_outcome::refused: std::printf("login failed.\n"); return 0;
        case login_outcome::send_failed:
        case login_outcome::network: std::printf("login failed!\n"); return 0;
        case login_outcome::bad_length: std::printf("login message is bad format.\n"); return 0;
    }
    return prompt_loop(link, ip, input);
}

}  // namespace orin::client
