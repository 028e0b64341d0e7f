// Process-control signals (SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2) run
// their handlers on one ordinary thread instead of inside an asynchronous
// signal handler, so a handler may take locks, log, wait and join threads.
//
// block_routed_signals() must run in main before any other thread starts:
// it blocks the five signals in the calling thread and every thread started
// afterwards inherits the mask, so the signals reach only the routing
// thread, which takes them with sigwait. A signal without a route is taken
// and ignored. Handlers run one at a time, in arrival order.
// Thread safety: route_signal may be called from any thread.
#pragma once

namespace orin::platform {

using signal_route = void (*)(int signal_number);

// SIGPIPE is ignored from now on: a write to a closed pipe or socket fails
// with EPIPE instead of ending the process.
void ignore_broken_pipe_signal();

// Blocks the five routed signals in the calling thread (see above).
void block_routed_signals();

// Routes `signal_number` to `route` (null: ignore it); a later call for the
// same signal replaces the route. The routing thread starts at the first
// call and is never joined. false: not one of the five signals, or the
// thread could not be started.
bool route_signal(int signal_number, signal_route route);

}  // namespace orin::platform
