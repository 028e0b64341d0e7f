// vyr_passwd: reads one password line from standard input (not echoed when
// it is a terminal) and prints its digest text, the form that the
// password of a users_list entry in vyr_qel.toml takes.
#include <cstdio>
#include <string>

#include "platform/terminal.h"
#include "server/password_digest.h"
#include "wire/wire_format.h"

namespace {

// The longest password a login frame can carry (with an empty user name).
constexpr std::size_t max_password_bytes = orin::wire::max_login_payload_bytes - 8;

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

}  // namespace

int main() {
    std::string password;
    bool too_long = false;
    bool got = false;
    {
        orin::platform::echo_off quiet;
        if (quiet.active()) std::fputs("password: ", stderr);
        got = read_line(password, max_password_bytes, too_long);
        if (quiet.active()) std::fputs("\n", stderr);
    }
    if (!got) {
        std::fputs("vyr_passwd: no password on standard input\n", stderr);
        return 1;
    }
    if (too_long) {
        std::fprintf(stderr, "vyr_passwd: a password longer than %zu bytes cannot be sent in a login\n",
                     max_password_bytes);
        return 1;
    }
    std::printf("%s\n", orin::server::password_digest(password).c_str());
    return 0;
}
