// Constants of the database file that backup writes and restore reads.
//
// Layout (every integer little-endian, no padding):
//   magic      4 bytes  "qvtm"
//   version    u8       0
//   count      u64      number of container records that follow
//   records, in ascending vkey order, each:
//     name length       u64 (0: the container has no name)
//     name              name length bytes, no terminator
//     vkey              u64
//     kind name length  u64      the container header, written by
//     kind name         bytes    the container's own save
//     key descriptor    3 bytes
//     value descriptor  3 bytes
//     body              per kind, written by save and read by load; for
//                       hashtable and hashmap it begins with the u64 slot
//                       count, which restore reads itself.
#pragma once

#include <cstdint>
#include <string_view>

namespace orin::db::nosql::nosql_db {

inline constexpr std::string_view database_file_magic = "qvtm";
inline constexpr std::uint8_t database_file_version = 0;  // stored: never change
// magic + version: what restore checks before it reads the rest.
inline constexpr std::uint64_t database_file_prefix_bytes = 4 + 1;
// magic + version + count: also the whole size of an empty database's file.
inline constexpr std::uint64_t database_file_header_bytes = 4 + 1 + 8;
// The shortest record: name length, vkey, kind name length, two descriptors.
inline constexpr std::uint64_t database_record_min_bytes = 8 + 8 + 8 + 3 + 3;

}  // namespace orin::db::nosql::nosql_db
