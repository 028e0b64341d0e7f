// vyr_client's session with one server: connect, log in, then the prompt
// loop that sends each typed command and prints its answer as a table with
// the time the exchange took, until the word exit or the end of input.
// A connection that fails stays closed: later commands say so and the loop
// goes on until exit. Runs on one thread.
#pragma once

#include <cstdint>
#include <string>

#include "client/server_link.h"
#include "console/line_reader.h"

namespace orin::client {

// Where a session reads its lines and how it decodes them.
struct session_input {
    console::line_reader& lines;  // standard input
    bool gb18030;                 // the terminal's character set is GB18030
};

// Connects to `ip`:`port` and logs in as `user`; then runs the prompt loop.
// Answers -1 when the socket or the connect fails, else 0.
int client_session(const std::string& user, const std::string& password, const char* ip, std::uint16_t port,
                   session_input input);

// Receives once and, when the answer to the command sent at `start_ns`
// (monotonic nanoseconds) is whole, prints it with the time taken. Answers 0
// while the answer is incomplete, a negative value when the connection
// failed, else the answer frame's length field (at least 1).
int read_answer_timed(server_link& link, std::int64_t start_ns);

}  // namespace orin::client
