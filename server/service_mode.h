// vyr_server as the service "vyr_nosql_server" of the service host
// (platform/service_host.h): service_main runs the same server as the
// console mode from the executable's folder and reports its states;
// service_ctrl_handler turns stop, pause and continue into the server's
// exit and pause requests and reports the pending and final states. Every
// report is logged. A stop ends the server also while it is paused or still
// starting.
// Thread safety: the handler runs on the signal-routing thread,
// service_main on its own; they meet only in server_control and in the
// status record, which one mutex guards.
#pragma once

#include <cstdint>

namespace orin::server {

inline constexpr const char* service_name = "vyr_nosql_server";

// Runs the service dispatcher; 0 when it returns, -1 (after "dispatch
// failed with err: %d") when it cannot start.
int run_as_service(int argc, char** argv);

// Reports the state stopped (controls 0, checkpoint 0, wait hint 0); has no
// effect outside service mode.
void report_service_stopped();

void service_main(int argc, char** argv);
void service_ctrl_handler(std::uint32_t control);

}  // namespace orin::server
