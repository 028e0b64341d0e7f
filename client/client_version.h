// vyr_client's build number in its version text ("0.2.2-16@<build id>").
#pragma once

namespace orin::client {

inline constexpr int client_build_number = 16;

}  // namespace orin::client
