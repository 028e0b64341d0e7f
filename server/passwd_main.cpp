// vyr_passwd: reads a password from standard input and prints its digest
// text, the form that the password of a users_list entry in vyr_qel.toml
// takes. On a terminal it asks twice without echo and refuses two entries
// that differ; from a pipe or a file it reads one line. An empty password
// is refused. Any argument prints the usage.
#include <cstdio>
#include <string>

#include "platform/terminal.h"
#include "server/password_digest.h"
#include "wire/wire_format.h"

namespace {

// The longest password a login frame can carry (with an empty user name).
constexpr std::size_t max_password_bytes = orin::wire::max_login_payload_bytes - 8;

// What reading the password gave.
enum class entry { read, no_input, too_long, empty, differs };

// Reads up to the first line end; false when standard input ended before
// any byte or line end. A longer line than `limit` sets `too_long`.
bool read_line(std::string& line, std::size_t limit, bool& too_long) {
    too_long = false;
    int c = 0;
    bool any = false;
    while ((c = std::getchar()) != EOF) {
        any = true;
        if (c == '\n') break;
        if (line.size() > limit) {
            too_long = true;
            continue;
        }
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    too_long = too_long || line.size() > limit;
    return any;
}

// Reads one password line into `password`, after writing `prompt` to
// standard error when it is not null (the typed line end is not echoed,
// so a line end follows the entry there too).
entry read_one(const char* prompt, std::string& password) {
    if (prompt != nullptr) std::fputs(prompt, stderr);
    bool too_long = false;
    const bool got = read_line(password, max_password_bytes, too_long);
    if (prompt != nullptr) std::fputs("\n", stderr);
    if (!got) return entry::no_input;
    if (too_long) return entry::too_long;
    return password.empty() ? entry::empty : entry::read;
}

// Reads the password: once from a pipe or file; on a terminal twice,
// without echo, the second entry having to repeat the first.
entry read_password(std::string& password) {
    const orin::platform::echo_off quiet;
    if (!quiet.active()) return read_one(nullptr, password);
    const entry first = read_one("password: ", password);
    if (first != entry::read) return first;
    std::string again;
    const entry second = read_one("again: ", again);
    if (second != entry::read && second != entry::empty) return second;
    return again == password ? entry::read : entry::differs;
}

void print_usage() {
    std::fputs("usage: vyr_passwd\n"
               "       reads a password from standard input (on a terminal twice, not echoed)\n"
               "       and prints its digest, the password of a users_list entry in vyr_qel.toml.\n",
               stdout);
}

}  // namespace

int main(int argc, char**) {
    if (argc > 1) {
        print_usage();
        return 0;
    }
    std::string password;
    switch (read_password(password)) {
        case entry::read: std::printf("%s\n", orin::server::password_digest(password).c_str()); return 0;
        case entry::no_input: std::fputs("vyr_passwd: no password on standard input\n", stderr); return 1;
        case entry::too_long:
            std::fprintf(stderr, "vyr_passwd: a password longer than %zu bytes cannot be sent in a login\n",
                         max_password_bytes);
            return 1;
        case entry::empty: std::fputs("vyr_passwd: the password is empty\n", stderr); return 1;
        case entry::differs: std::fputs("vyr_passwd: the two passwords differ\n", stderr); return 1;
    }
    return 1;
}
