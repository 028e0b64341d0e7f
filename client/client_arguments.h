// vyr_client's command line: user password [ip [port]].
// Thread-safe.
#pragma once

#include <cstdint>

namespace orin::client {

inline constexpr const char* default_server_ip = "127.0.0.1";
inline constexpr std::uint16_t default_server_port = 55554;

// Views into argv; valid as long as argv.
struct client_arguments {
    const char* user = nullptr;
    char* password = nullptr;  // writable: the caller wipes it after copying
    const char* ip = default_server_ip;
    std::uint16_t port = default_server_port;
};

// Reads argv: user and password first; a third argument is the address;
// the port is taken only when there are exactly four arguments (the low 16
// bits of its decimal number). false: fewer than two arguments.
bool parse_client_arguments(int argc, char** argv, client_arguments& out);

}  // namespace orin::client
