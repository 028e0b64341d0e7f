// Reading a secret from standard input without showing it: while an
// echo_off object lives, characters typed on a terminal at standard input
// are not echoed. When standard input is not a terminal nothing changes.
// Not copyable; one at a time per process.
#pragma once

#include <memory>

namespace orin::platform {

class echo_off {
public:
    echo_off();
    // Restores the terminal's settings as they were.
    ~echo_off();
    echo_off(const echo_off&) = delete;
    echo_off& operator=(const echo_off&) = delete;

    // True iff standard input is a terminal whose echo was switched off.
    bool active() const { return active_; }

private:
    struct saved_settings;
    std::unique_ptr<saved_settings> saved_;  // the terminal's settings before, while active
    bool active_ = false;
};

}  // namespace orin::platform
