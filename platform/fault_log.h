// Lines written to a log file from inside a fault signal's handler, where
// nothing may take a lock or allocate: the file is opened, and the local
// time's offset from UTC taken, beforehand; each line is put together on the
// stack and appended with one write(2), so it is in the file even when the
// process ends at the next instruction.
// open_fault_log is not thread-safe: call it once at start-up, before the
// fault handler is installed. append_fault_line is async-signal-safe.
#pragma once

namespace orin::platform {

// Opens `path` for appending (creating it when missing) and notes the local
// time's offset from UTC, which the lines' time stamps use (a change of
// daylight saving time while the process runs is not seen). false: the
// file cannot be opened; lines are then dropped.
bool open_fault_log(const char* path);

// Appends "[YYYY-MM-DD hh:mm:ss.mmm|" level "] " before number after; the
// caller ends `after` with its line end. A line longer than 256 bytes is
// cut there. Nothing happens when no file is open.
void append_fault_line(const char* level, const char* before, int number, const char* after);

}  // namespace orin::platform
