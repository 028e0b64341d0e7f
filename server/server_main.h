// vyr_server's entry: its log (server_log.h) and its console output (which
// never holds up the server: platform/console_relay.h), then the command line:
//   no argument, two or more, or "--hide"  run the server in the console
//                                          ("--hide" has nothing to hide here);
//   "--as_service"                          run it as a service;
//   any other single argument               print the usage and answer 0.
#pragma once

namespace orin::server {

// The process's exit code.
int server_main(int argc, char** argv);

}  // namespace orin::server
