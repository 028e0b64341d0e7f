// Reads arbitrary bytes as the server's configuration file. The reading must
// never fail: whatever the text, it yields a port, a frame cap within the
// protocol's range and a users map whose every entry came from a name and a
// password string. Run with -close_fd_mask=1 to silence its messages.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "server/server_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<char[]> text(new char[size]);
    if (size > 0) std::memcpy(text.get(), data, size);
    orin::server::server_config config;
    orin::server::read_config_text(std::string_view(text.get(), size), config);
    if (config.max_frame_bytes == 0 || config.max_frame_bytes > orin::wire::max_payload_bytes) std::abort();
    if (config.users_map.check_invariants() != "") std::abort();
    return 0;
}
