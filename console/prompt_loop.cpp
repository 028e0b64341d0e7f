#include "console/prompt_loop.h"

#include <cstdio>

namespace orin::console {

void run_prompt_loop(line_reader& reader, const line_handler& on_line) {
    for (;;) {
        // Flushes standard output first: the signal handlers cannot flush, so
        // nothing stays buffered while the console waits.
        const line_reader::outcome got = reader.read_prompted(local_prompt);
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
