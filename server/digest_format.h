// The fixed values of the password digest (password_digest.h). Every
// digest in a users_list was made with exactly these values: changing any
// of them makes every configured password fail. Stored: never change.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace orin::server::digest_format {

// password_digest wraps the password in these two characters.
inline constexpr char prefix_marker = '[';
inline constexpr char suffix_marker = ']';

// The salts of the chain: 16 and 6 printable ASCII characters.
inline constexpr std::string_view first_salt = "vyr:7Kq#2mP!x9Lb";
inline constexpr std::string_view second_salt = "Zt4&wQ";
static_assert(first_salt.size() == 16 && second_salt.size() == 6);

// digest128, step 5: term i (0..3) is h[i] XOR ((X[6i] AND X[6i+1] AND
// X[6i+2]) OR X[6i+3] OR X[6i+4] OR X[6i+5]), where X[j] is the XOR of the
// three halves h[a], h[b], h[c] of triple j below (indexes 4..15).
inline constexpr std::array<std::array<std::uint8_t, 3>, 24> term_triples = {{
    {4, 9, 14},  {5, 10, 15}, {6, 11, 12}, {7, 8, 13},  {4, 11, 15}, {5, 8, 12},
    {6, 9, 13},  {7, 10, 14}, {4, 8, 10},  {5, 11, 13}, {6, 12, 15}, {7, 9, 14},
    {8, 12, 15}, {9, 13, 4},  {10, 14, 5}, {11, 15, 6}, {12, 4, 7},  {13, 5, 9},
    {14, 6, 10}, {15, 7, 11}, {4, 6, 13},  {5, 7, 14},  {8, 11, 15}, {9, 10, 12},
}};

// digest128, step 6: the order in which R0..R3 are written, chosen by the
// top two bits of R0.
inline constexpr std::array<std::array<std::uint8_t, 4>, 4> word_orders = {{
    {0, 1, 2, 3},
    {2, 0, 3, 1},
    {3, 2, 1, 0},
    {1, 3, 0, 2},
}};

}  // namespace orin::server::digest_format
