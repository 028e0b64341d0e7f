#include "console/prompt_loop.h"

#include <cstdio>

namespace orin::console {

void run_prompt_loop(line_reader& reader, const line_handler& on_line) {
    for (;;) {
        std::fputs(local_prompt, stdout);
        std::fflush(stdout);  // the signal handlers cannot flush: keep nothing buffered while waiting
        const line_reader::outcome got = reader.read();
        if (got == line_reader::outcome::end) return;
        if (got == line_reader::outcome::too_long) {
            std::printf("line longer than %zu bytes: not executed\n", max_line_bytes);
            continue;
        }
        const std::string_view line = reader.line();
        if (line.empty()) continue;
        if (!on_line(line)) return;
        std::fflush(stdout);
    }
}

}  // namespace orin::console
