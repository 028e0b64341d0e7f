/*
 * Maps the wait clock onto the platform's monotonic clock and sleep.
 */
#include "svcsetup/wait_clock.h"

#include "platform/clock.h"

namespace orin::svcsetup {

std::uint32_t monotonic_wait_clock::tick_ms() {
    // Truncating to 32 bits makes the tick wrap roughly every 49.7 days.
    return static_cast<std::uint32_t>(orin::platform::monotonic_ns() / 1'000'000);
}

void monotonic_wait_clock::sleep_ms(std::uint32_t milliseconds) {
    orin::platform::sleep_ms(milliseconds);
}

}  // namespace orin::svcsetup
