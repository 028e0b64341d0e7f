// vyr_server's log: "vyr_zom_s.log" in the executable's folder, warnings and
// above, each line with its counter and elapsed time, and each line in the
// file as soon as it is written. The line of a fault signal is written by
// the fault handler itself, past the logging library (which locks and
// allocates), to a descriptor of its own on the same file
// (platform/fault_log.h).
#pragma once

namespace orin::server {

inline constexpr const char* log_file_name = "vyr_zom_s.log";

// Switches the logging library on with the settings above and opens the
// fault handler's descriptor. Once, at start-up.
void start_server_log();

}  // namespace orin::server
