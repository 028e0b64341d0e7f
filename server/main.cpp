#include "platform/signal_routes.h"
#include "server/server_main.h"

int main(int argc, char** argv) {
    // Before any thread starts, so that every thread inherits the blocked
    // signals and only the routing thread takes them.
    orin::platform::block_routed_signals();
    return orin::server::server_main(argc, argv);
}
