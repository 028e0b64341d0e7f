// The handlers that end vyr_server when the process is asked to end.
//   SIGINT   server_on_sigint: logs, stops the server, reports stopped, ends
//            the process with 0;
//   SIGTERM  server_on_signal: the same with a warning (not in service
//            mode, where SIGTERM is the service's stop control);
//   SIGHUP   server_on_console_ctrl: the console closing (event 2): the same;
//   exit     server_on_exit: logs, stops the server (nothing is left to stop
//            after the handlers above);
//   terminate  server_on_terminate: logs; the runtime then aborts;
//   SIGSEGV, SIGABRT, SIGILL: log "catch signal: N, abnormal." (written by
//            the handler itself: see server_log.h) and end the
//            process at once with 128 + N, without stopping anything.
// The first three run on the signal-routing thread (platform/signal_routes.h),
// not inside an asynchronous handler; the main thread ends the process once
// they are done. A stop that finds the start-up script still running does
// not wait for it: the exit handler then ends the process with _exit after
// flushing, so that no static object is destroyed under the script.
// install_server_handlers: once, at start-up.
#pragma once

namespace orin::server {

// Code of the console's close event, which SIGHUP stands for.
inline constexpr int console_close_event = 2;

// In service mode SIGTERM is left to the service host.
void install_server_handlers(bool service_mode);

void server_on_exit();
void server_on_sigint(int signal_number);
void server_on_signal(int signal_number);
void server_on_console_ctrl(int event);
void server_on_terminate();

}  // namespace orin::server
