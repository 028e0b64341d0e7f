// The throttle clock of the server build that the throttle's end-to-end
// test runs: steady time plus the whole seconds written in the file
// "throttle_clock_offset" of the current folder (none or unreadable: 0),
// read at every call, so the test can move the server's clock forward.
#include <chrono>
#include <fstream>

#include "server/login_throttle.h"

namespace orin::server {

std::chrono::milliseconds throttle_clock_now() {
    long long offset_seconds = 0;
    std::ifstream("throttle_clock_offset") >> offset_seconds;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()) +
           std::chrono::seconds(offset_seconds);
}

}  // namespace orin::server
