// vyr_server's entry: logging to "vyr_zom_s.log" in the executable's
// folder, then the command line:
//   no argument, two or more, or "--hide"  run the server in the console
//                                          ("--hide" has nothing to hide here);
//   "--as_service"                          run it as a service;
//   any other single argument               print the usage and answer 0.
#pragma once

namespace orin::server {

inline constexpr const char* log_file_name = "vyr_zom_s.log";

// The process's exit code.
int server_main(int argc, char** argv);

}  // namespace orin::server
