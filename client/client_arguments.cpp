/*
 * Fills client_arguments from argv; its fields point into argv, and an address or port not given
 * keeps its default.
 */
#include "client/client_arguments.h"

#include <cstdlib>

namespace orin::client {

bool parse_client_arguments(int argc, char** argv, client_arguments& out) {
    if (argc < 3) return false;
    out.user = argv[1];
    out.password = argv[2];
    if (argc >= 4) out.ip = argv[3];
    // With a port argument of "70000", strtol gives 70000 and the cast keeps 4464.
    if (argc == 5) out.port = static_cast<std::uint16_t>(std::strtol(argv[4], nullptr, 10));
    return true;
}

}  // namespace orin::client
