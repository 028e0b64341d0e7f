// vyr_server's log: "vyr_zom_s.log" in the executable's folder, warnings and
// above, each line with its counter and elapsed time, and each line in the
// file as soon as it is written, so that the line of a fault, written just
// before the process ends at once, is never lost.
#pragma once

namespace orin::server {

inline constexpr const char* log_file_name = "vyr_zom_s.log";

// Switches the logging library on with the settings above. Once, at start-up.
void start_server_log();

}  // namespace orin::server
