// Console services for the consoles and the embedded library: the output
// code page, raw writes to standard output, and the terminal's character set.
// A terminal here takes UTF-8 bytes as they are, so the code page calls only
// answer UTF-8 (65001). All functions are thread-safe.
#pragma once

#include <cstddef>

namespace orin::platform {

inline constexpr unsigned utf8_code_page = 65001;

// Switching the output code page is a no-op: the terminal already takes UTF-8.
// Always true.
bool set_console_output_cp(unsigned code_page);

// The output code page in force: always utf8_code_page.
unsigned console_output_cp();

// Writes all `length` bytes to the descriptor `fd`, retrying short writes
// and interrupted calls. false: a write failed (for instance a closed pipe);
// the bytes before the failure may have been written.
bool write_whole(int fd, const char* bytes, std::size_t length);

// Writes the bytes to standard output's descriptor, past stdio's buffer
// (callers flush stdout first to keep the order). Retries short writes and
// interrupted calls. false: a write failed (for instance a closed pipe);
// the bytes before the failure may have been written.
bool write_console(const char* bytes, std::size_t length);

// True iff the character set of the terminal's locale (LC_CTYPE as the
// environment gives it, not the process's current locale) is GB18030.
// Changes no process-wide state.
bool terminal_codeset_is_gb18030();

}  // namespace orin::platform
