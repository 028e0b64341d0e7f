// service_host: runs a program as a service of the system's service
// manager, in the shape of a service control dispatcher:
//   run_service_dispatcher runs the service's main function on a thread of
//   its own and returns once that function has returned and the service
//   has reported `stopped`;
//   register_service_handler routes the manager's controls to a handler:
//   SIGTERM is stop, SIGUSR1 pause, SIGUSR2 continue (the handler runs on
//   the signal-routing thread of signal_routes.h);
//   set_service_status tells the manager the state: when the manager
//   passed a notify socket (NOTIFY_SOCKET, a path or "@" for an abstract
//   name), as its readiness/status datagram.
// Thread safety: every function may be called from any thread; there is
// one service per process.
#pragma once

#include <cstdint>
#include <string>

namespace orin::platform {

// Numbered as the service states and controls of the Windows service
// manager, which the server's log lines show.
enum class service_state : std::uint32_t {
    stopped = 1,
    start_pending = 2,
    stop_pending = 3,
    running = 4,
    continue_pending = 5,
    pause_pending = 6,
    paused = 7,
};

inline constexpr std::uint32_t service_control_stop = 1;
inline constexpr std::uint32_t service_control_pause = 2;
inline constexpr std::uint32_t service_control_continue = 3;
inline constexpr std::uint32_t service_control_shutdown = 5;
inline constexpr std::uint32_t service_control_preshutdown = 15;

inline constexpr std::uint32_t service_own_process = 16;

// A status report; a plain value, meant to be copied.
struct service_status {
    std::uint32_t service_type = service_own_process;
    service_state current_state = service_state::start_pending;
    std::uint32_t controls_accepted = 0;
    std::uint32_t exit_code = 0;
    std::uint32_t checkpoint = 0;
    std::uint32_t wait_hint = 0;
};

using service_main_function = void (*)(int argc, char** argv);
using service_handler_function = void (*)(std::uint32_t control);

// The registration of a service's handler; owned by the service host.
struct service_status_handle;

// See above. false: the service's thread could not be started.
bool run_service_dispatcher(const char* service_name, service_main_function service_main, int argc, char** argv);

// See above. Null when the signals cannot be routed.
service_status_handle* register_service_handler(const char* service_name, service_handler_function handler);

// Sends the status; a `stopped` report also releases run_service_dispatcher.
// A null handle does nothing and answers true. false: the notify datagram
// could not be sent.
bool set_service_status(service_status_handle* handle, const service_status& status);

// The notify datagram for a state: "READY=1\nSTATUS=running" for running,
// "STATUS=paused" for paused, "STOPPING=1" for stop_pending and stopped,
// empty (nothing is sent) for the other states.
std::string service_notify_text(service_state state);

}  // namespace orin::platform
