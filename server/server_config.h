// The server's configuration, read once at start-up from "vyr_qel.toml"
// in the current folder (TOML):
//   [server]  port = 55554              the TCP port (its low 16 bits)
//             max_frame_bytes = 16777216  optional cap on a command frame's payload
//   [users]   users_list = [ {name = "...", password = "<32-digit digest>"}, ... ]
// Other keys are ignored. Whatever is missing or unusable falls back to its
// default with a message on standard output, and the server still starts:
// port 55554, the default frame cap, and the users read so far (none when
// the file is absent or not TOML, so every login is refused). The first
// entry of a user name wins.
// Not thread-safe: read before the server thread starts, then only read.
#pragma once

#include <cstdint>
#include <string_view>

#include "storage/server_maps.h"
#include "wire/wire_format.h"

namespace orin::server {

inline constexpr const char* config_file_name = "vyr_qel.toml";
inline constexpr std::uint16_t default_port = 55554;

struct server_config {
    std::uint16_t port = default_port;
    std::uint32_t max_frame_bytes = orin::wire::default_max_command_bytes;
    orin::adt::users_map users_map;  // user name -> digest text

    server_config() = default;
    server_config(const server_config&) = delete;
    server_config& operator=(const server_config&) = delete;
};

// Fills `config` (which must be fresh) from TOML text, printing a message
// for each value that falls back to its default.
void read_config_text(std::string_view text, server_config& config);

// Reads "vyr_qel.toml" from the current folder into `config` and answers the
// port. A file that cannot be read gives the defaults and a message.
std::uint16_t load_config(server_config& config);

}  // namespace orin::server
