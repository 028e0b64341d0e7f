// The prompt loop of the local consoles (vyr_local, vyr_bin_local): shows
// the prompt (drawn by the reader's line editor at a terminal), reads one
// line, and hands every non-empty line to the console's own handler. A
// line longer than the reader's limit is refused whole with "line longer
// than N bytes: not executed"; an empty line is skipped. Standard output
// is flushed before each wait for input (the signal handlers cannot flush
// it) and after each line.
// Runs on the calling thread; the reader belongs to the caller.
#pragma once

#include <functional>
#include <string_view>

#include "console/line_reader.h"

namespace orin::console {

// The prompt of the local consoles (no line end).
inline constexpr const char* local_prompt = "vyr_qel_local:>";

// Handles one non-empty line; answers false to leave the loop (exit). The
// view lives until the next read.
using line_handler = std::function<bool(std::string_view line)>;

// Runs until on_line answers false or the input ends.
void run_prompt_loop(line_reader& reader, const line_handler& on_line);

}  // namespace orin::console
