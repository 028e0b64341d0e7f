// The payload of the login frame, the first frame of a connection:
//   u32 user_length U, U bytes of user name,
//   u32 password_length P, P bytes of password (plain text; the server
//   turns it into its digest and never keeps or logs it).
// The frame's length is exactly 8 + U + P.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace orin::wire {

// Views into a login payload; valid as long as the payload's bytes.
struct login_fields {
    std::string_view user;
    std::string_view password;
};

// Splits a login payload. false when a length points past the end of the
// payload (a payload shorter than 4 bytes, or than 8 + U, or than
// 8 + U + P); `out` is unchanged then. Bytes behind the password are not
// looked at.
bool parse_login_payload(std::span<const std::uint8_t> payload, login_fields& out);

}  // namespace orin::wire
