/*
 * Routes five process-control signals to plain function pointers, which are called on one detached
 * thread that takes the signals with sigwait. Each signal has a fixed slot in an array of atomic
 * pointers, found through index_of. route_signal stores into a slot and starts the thread once.
 * route_loop loads the slot for each signal it takes.
 */
#include "platform/signal_routes.h"

#include <signal.h>

#include <array>
#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

namespace orin::platform {

namespace {

constexpr std::array<int, 5> routed_signals = {SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2};

// Zero-initialized, so every slot starts null and a signal taken before its route is set is
// ignored.
std::array<std::atomic<signal_route>, routed_signals.size()> routes{};
std::once_flag thread_started;
bool thread_running = false;

sigset_t routed_set() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal_number : routed_signals) sigaddset(&set, signal_number);
    return set;
}

int index_of(int signal_number) {
    for (std::size_t i = 0; i < routed_signals.size(); ++i) {
        if (routed_signals[i] == signal_number) return static_cast<int>(i);
    }
    return -1;
}

void route_loop() {
    const sigset_t set = routed_set();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);  // sigwait needs them blocked here too
    for (;;) {
        int signal_number = 0;
        if (::sigwait(&set, &signal_number) != 0) continue;
        const int index = index_of(signal_number);
        if (index < 0) continue;
        const signal_route route = routes[static_cast<std::size_t>(index)].load();
        if (route != nullptr) route(signal_number);
    }
}

}  // namespace

void ignore_broken_pipe_signal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
}

void block_routed_signals() {
    const sigset_t set = routed_set();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

bool route_signal(int signal_number, signal_route route) {
    const int index = index_of(signal_number);
    if (index < 0) return false;
    routes[static_cast<std::size_t>(index)].store(route);
    // call_once also orders the write of thread_running before any caller returns from it, so
    // later calls on other threads see the outcome.
    std::call_once(thread_started, [] {
        try {
            std::thread(route_loop).detach();
            thread_running = true;
        } catch (const std::system_error&) {
            thread_running = false;
        }
    });
    return thread_running;
}

}  // namespace orin::platform
