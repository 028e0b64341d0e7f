// The password digest: the server never stores passwords; users_list holds
// the digest text of each password, and a login succeeds when the digest
// of the password it carries is the same text. Deterministic: the same
// password gives the same digest in every process on every machine. The
// fixed markers, salts, triples and word orders are in digest_format.h.
//
//   password_digest(p) = D(base64(D(x2))), where D = digest128 and
//     x0 = prefix marker + p + suffix marker
//     x1 = D(x0) + first salt + x0
//     x2 = x1 + second salt + D(x1)
//
// Pure functions: thread-safe. Each 64-byte block costs 128 seedings of a
// 64-bit Mersenne Twister; nothing is cached between calls.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orin::server {

// Number of hex digits of a digest text (16 bytes, upper case).
inline constexpr std::size_t digest_text_length = 32;

// The digest text of a password: 32 upper-case hex digits (also for the
// empty password).
std::string password_digest(std::string_view password);

// The in-house 128-bit digest: empty text for no bytes, else 32 upper-case
// hex digits. Input that is not a multiple of 64 bytes is padded first
// (digest128_pad); more than one block is digested again over the 16-byte
// results of its blocks.
std::string digest128(std::span<const std::uint8_t> bytes);

// The bytes followed by 64 - (n mod 64) pad bytes; each pad byte comes
// from an mt19937 seeded with an earlier byte of the buffer.
// requires: bytes is not empty and its length is not a multiple of 64.
std::string digest128_pad(std::span<const std::uint8_t> bytes);

// Standard base64 (RFC 4648, with "=" padding).
std::string base64_encode(std::span<const std::uint8_t> bytes);

// True iff the two texts are equal; for texts of equal length the time
// taken does not depend on where they differ.
bool digests_equal(std::string_view a, std::string_view b);

// True iff the text has the form of a stored digest: exactly 32 upper-case
// hex digits.
bool is_digest_text(std::string_view text);

}  // namespace orin::server
