/*
 * Builds the log path in the executable's folder, switches the logging library on with the
 * header's settings, and finally opens the fault log on that same path.
 */
#include "server/server_log.h"

#include <string>

#include "logkit/logkit.h"
#include "platform/fault_log.h"
#include "platform/process_path.h"

namespace orin::server {

void start_server_log() {
    const std::string path = platform::executable_folder() + "/" + log_file_name;
    set_enable(1);
    set_log2file(path.c_str(), static_cast<int>(path.size()));
    set_mini_level(1);  // info lines are dropped
    set_count(1);
    set_cpu(1);
    set_flush(1);
    platform::open_fault_log(path.c_str());
}

}  // namespace orin::server
