// Where the installer writes its operator messages: the logging library's
// log_info in the program (one info line on the console per call), a
// recorder in the tests. printf-style format; answers the bytes written.
#pragma once

namespace orin::svcsetup {

using log_function = int (*)(const char* format, ...);

}  // namespace orin::svcsetup
