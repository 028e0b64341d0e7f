/*
 * Switches off echo on standard input's terminal for an echo_off object's lifetime, keeping the
 * earlier settings so the destructor can put them back.
 */
#include "platform/terminal.h"

#include <termios.h>
#include <unistd.h>

namespace orin::platform {

struct echo_off::saved_settings {
    termios settings{};
};

echo_off::echo_off() {
    if (::isatty(STDIN_FILENO) == 0) return;
    auto saved = std::make_unique<saved_settings>();
    if (::tcgetattr(STDIN_FILENO, &saved->settings) != 0) return;
    termios quiet = saved->settings;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    if (::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) != 0) return;
    // saved_ and active_ are set only after tcsetattr succeeded, so the destructor restores only a
    // change that was made.
    saved_ = std::move(saved);
    active_ = true;
}

echo_off::~echo_off() {
    if (active_) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_->settings);
}

}  // namespace orin::platform
