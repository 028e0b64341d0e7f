/*
 * Hosts the program as a service through one process-wide record, the_service:
 * register_service_handler stores the handler and routes three signals to it,
 * run_service_dispatcher runs the main function on its own thread and waits for the record's
 * stopped flag before joining it, and set_service_status sends each state to the manager's notify
 * socket and raises that flag on stopped.
 */
#include "platform/service_host.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/signal_routes.h"

namespace orin::platform {

struct service_status_handle {
    // Atomic because route_control reads it on the signal-routing thread while
    // register_service_handler may store it.
    std::atomic<service_handler_function> handler{nullptr};
    std::mutex lock;
    std::condition_variable changed;
    bool stopped = false;
};

namespace {

service_status_handle the_service;

void route_control(int signal_number) {
    const service_handler_function handler = the_service.handler.load();
    // Signals arriving before a handler is stored are dropped.
    if (handler == nullptr) return;
    switch (signal_number) {
        case SIGTERM: handler(service_control_stop); break;
        case SIGUSR1: handler(service_control_pause); break;
        case SIGUSR2: handler(service_control_continue); break;
        default: break;
    }
}

// Sends one datagram to the manager's notify socket; true when there is
// none to send to.
bool notify_manager(const std::string& text) {
    const char* path = std::getenv("NOTIFY_SOCKET");
    // No notify socket, or a state with no text, counts as sent.
    if (path == nullptr || *path == '\0' || text.empty()) return true;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t length = std::strlen(path);
    if (length >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path, length);
    // A leading '@' becomes a NUL byte, which the kernel reads as an abstract name.
    if (path[0] == '@') address.sun_path[0] = '\0';  // an abstract socket name
    const int socket = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    // The length counts the name's bytes exactly, without a trailing NUL, since an abstract name
    // would otherwise include it.
    const socklen_t address_length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + length);
    const bool sent = ::sendto(socket, text.data(), text.size(), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&address),
                               address_length) == static_cast<ssize_t>(text.size());
    ::close(socket);
    return sent;
}

}  // namespace

std::string service_notify_text(service_state state) {
    switch (state) {
        case service_state::running: return "READY=1\nSTATUS=running";
        case service_state::paused: return "STATUS=paused";
        case service_state::stop_pending:
        case service_state::stopped: return "STOPPING=1";
        default: return std::string();
    }
}

bool run_service_dispatcher(const char*, service_main_function service_main, int argc, char** argv) {
    std::thread main_thread;
    try {
        main_thread = std::thread(service_main, argc, argv);
    } catch (const std::system_error&) {
        // A thread that cannot start leaves nothing to wait for.
        return false;
    }
    {
        std::unique_lock<std::mutex> hold(the_service.lock);
        // The predicate also catches a stopped report sent before this wait began.
        the_service.changed.wait(hold, [] { return the_service.stopped; });
    }
    main_thread.join();
    return true;
}

service_status_handle* register_service_handler(const char*, service_handler_function handler) {
    the_service.handler.store(handler);
    for (int signal_number : {SIGTERM, SIGUSR1, SIGUSR2}) {
        if (!route_signal(signal_number, route_control)) return nullptr;
    }
    return &the_service;
}

bool set_service_status(service_status_handle* handle, const service_status& status) {
    // A null handle, as from a failed registration, sends nothing and counts as success.
    if (handle == nullptr) return true;
    const bool sent = notify_manager(service_notify_text(status.current_state));
    if (status.current_state == service_state::stopped) {
        std::lock_guard<std::mutex> hold(handle->lock);
        handle->stopped = true;
        handle->changed.notify_all();
    }
    return sent;
}

}  // namespace orin::platform
