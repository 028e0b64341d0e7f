// Starting vyr_server, the same in console and service mode: locale,
// handlers, banner, configuration, server thread.
// Called once, from the main thread (console) or the service's thread.
#pragma once

#include <string>

namespace orin::server {

// The version text of vyr_server: "0.2.2-19@" and the build identifier.
std::string server_version_text();

// Starts the server. With wait = true (console mode) it then waits until a
// handler has stopped the server and answers the process's exit code (0
// after every stop request); with wait = false (service mode, where the
// service host turns SIGTERM into the stop control) it answers 0 at once.
int start_server(bool wait);

}  // namespace orin::server
