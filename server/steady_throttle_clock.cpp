/*
 * Gives the login throttle a monotonic millisecond clock that wall-clock changes cannot move.
 */
#include <chrono>

#include "server/login_throttle.h"

namespace orin::server {

std::chrono::milliseconds throttle_clock_now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace orin::server
