// vyr_client's program: start-up texts, the command line
// (user password [ip [port]]), then the session with the server.
// Runs on one thread.
#pragma once

namespace orin::client {

// Runs the program; answers its exit code: 0 after the usage text, a
// refused or failed login and the word exit; -1 when the connect fails and
// when a password of "-" finds no line on standard input.
// A password argument of "-" is read from standard input (not echoed on a
// terminal); any other password argument is copied and its bytes in argv
// overwritten, so that the process's command line no longer shows it.
int client_main(int argc, char** argv);

}  // namespace orin::client
