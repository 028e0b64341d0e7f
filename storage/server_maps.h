// The server's login bookkeeping as ordered trees over owned string keys
// (string order of xstring::compare; equal means the same bytes):
//   users_map         user name -> password digest (the first entry of a
//                     name wins: a later equal name is refused);
//   ban_set           banned peer addresses;
//   failed_login_map  peer address -> number of failed logins, one map per
//                     throttling level (failed_login_maps).
// Keys and values are owned copies. No lock: the server guards these maps
// against its worker threads and the delayed unban tasks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/xstring.h"
#include "storage/avl_tree.h"

namespace orin::adt {

using users_map = avl_tree<xstr, xstr, avl_keys::unique>;
using ban_set = avl_tree<xstr, avl_none, avl_keys::unique>;
using failed_login_map = avl_tree<xstr, std::uint64_t, avl_keys::unique>;

constexpr std::size_t failed_login_levels = 4;
using failed_login_maps = std::array<failed_login_map, failed_login_levels>;

extern template class avl_tree<xstr, xstr, avl_keys::unique>;
extern template class avl_tree<xstr, avl_none, avl_keys::unique>;
extern template class avl_tree<xstr, std::uint64_t, avl_keys::unique>;

}  // namespace orin::adt
