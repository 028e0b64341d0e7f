// The clock the installer polls service states with: a 32-bit millisecond
// tick (differences taken modulo 2^32) and a sleep. The program uses the
// monotonic clock; tests hand in a clock whose sleeps only move its tick.
#pragma once

#include <cstdint>

namespace orin::svcsetup {

class wait_clock {
public:
    virtual ~wait_clock() = default;
    virtual std::uint32_t tick_ms() = 0;
    virtual void sleep_ms(std::uint32_t milliseconds) = 0;
};

// The monotonic clock of the platform; stateless and thread-safe.
class monotonic_wait_clock final : public wait_clock {
public:
    std::uint32_t tick_ms() override;
    void sleep_ms(std::uint32_t milliseconds) override;
};

}  // namespace orin::svcsetup
