// The socket options the two clients set before they connect, each with
// the message printed when it cannot be set. The library and the console
// differ only in which they set and in keep-alive.
#pragma once

#include "client/server_link.h"

namespace orin::client {

inline constexpr socket_setting reuse_address_off{platform::socket_option::reuse_address, 0,
                                                  "setsockopt reuseaddr with error info %s!\n"};
inline constexpr socket_setting receive_buffer_64k{platform::socket_option::receive_buffer, 65'536,
                                                   "setsockopt rcvbuf with error info %s!\n"};
inline constexpr socket_setting send_buffer_64k{platform::socket_option::send_buffer, 65'536,
                                                "setsockopt sndbuf with error info %s!\n"};
inline constexpr socket_setting receive_waits_forever{platform::socket_option::receive_timeout_ms, 0,
                                                      "setsockopt rcvtimeo with error info %s!\n"};
inline constexpr socket_setting send_waits_forever{platform::socket_option::send_timeout_ms, 0,
                                                   "setsockopt sndtimeo with error info %s!\n"};

constexpr socket_setting keep_alive(bool on) {
    return {platform::socket_option::keep_alive, on ? 1 : 0, "setsockopt keepalive with error info %s!\n"};
}

}  // namespace orin::client
