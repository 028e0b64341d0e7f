/*
 * Console services for a terminal taken to speak UTF-8. The code-page calls only ever report
 * UTF-8. Output goes to standard output's descriptor through a retrying write loop. The GB18030
 * check reads the character set of the environment's locale.
 */
#include "platform/console.h"

#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orin::platform {

bool set_console_output_cp(unsigned) { return true; }

unsigned console_output_cp() { return utf8_code_page; }

bool write_whole(int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, bytes, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A short write returns a smaller count, and the pointer and remaining length move past it
        // so the next call sends only the rest: 100 bytes with 60 written leaves 40.
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

bool write_console(const char* bytes, std::size_t length) { return write_whole(STDOUT_FILENO, bytes, length); }

bool terminal_codeset_is_gb18030() {
    // A private locale object built from the environment leaves the
    // process's own locale (set later to UTF-8) untouched.
    const locale_t environment = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    // With no locale to be had, the answer is false.
    if (environment == static_cast<locale_t>(nullptr)) return false;
    const char* codeset = ::nl_langinfo_l(CODESET, environment);
    const bool gb18030 = codeset != nullptr && std::strcmp(codeset, "GB18030") == 0;
    ::freelocale(environment);
    return gb18030;
}

}  // namespace orin::platform
