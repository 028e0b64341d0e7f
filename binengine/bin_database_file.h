// The database file of the binary engine: backup writes every container of
// a bin_database into one new file, restore replaces the whole database by
// the containers of such a file, all or nothing.
//
// Layout (every integer little-endian, no padding, no record lengths):
//   magic      4 bytes  "qvtm"        (the text engine's file has the same
//   version    u8       0              magic and version, other records)
//   count      u64      number of container records
//   records, in ascending vkey order, each:
//     vkey              u64
//     contype           u8        kind code (binengine/binary_command_format.h)
//     key type_desc     3 bytes   {size code, sign class, value class}
//     value type_desc   3 bytes   u08 {0,1,0} for the kinds without values
//     body              the kind's body as the text engine's container
//                       writes it after its own header (containers/); a
//                       hashtable's or hashmap's begins with the u64 slot
//                       count, and a hashtable entry's leading u64 holds its
//                       key sign-extended to 64 bits
//   A refused hash container (a hashtable or hashmap over a key that is no
//   integer) has no body of its own; its record is its header, a slot count
//   of 0 and an entry count of 0, so that it comes back as it was.
// The next record begins where the body's reader stops.
#pragma once

#include <string>
#include <string_view>

#include "binengine/bin_database.h"

namespace orin::db::nosql {

// Appends the file of `db` to `out`.
// requires: the database lock held at least shared.
void put_bin_database_file(const bin_database& db, std::string& out);

// Writes the file of `db` to a NEW file at path (exactly those bytes,
// relative to the current directory). An existing path prints "exists file
// named <path>" and answers false without touching it; false also when the
// file cannot be created or a write fails (its partial file removed).
// requires: the database lock held at least shared.
bool backup_database(const bin_database& db, std::string_view path);

// Reads a whole file (from the magic on) into `fresh`.
// false: anything but a complete, consistent file: another magic or
// version, a short file or record,
// a count or length larger than what is left, a kind code above 12, a
// descriptor that names no element type, a vkey out of range or repeated,
// a container that cannot be built (a slot count beyond its key type's
// range or past the memory the process may take) or whose body its load
// refuses; `fresh` then holds part of the file and is to be dropped.
// Memory that cannot be had throws std::bad_alloc.
// requires: `fresh` is empty and used by no one else.
bool load_bin_database_file(bin_database& fresh, std::string_view bytes);

// Replaces the containers of `db` by those of the file at path, all or
// nothing: the file (a regular file only) is read and checked, its magic
// and version first, and loaded into a fresh database; the database lock is
// taken, exclusively, only to swap that one in. A failure leaves `db` as it
// was. Messages: "not exists file named <path>", "the file '<path>' is not
// normative vyr's struct database binary file!", "the vyr's struct database
// binary file '<path>' is unsupport verion!" (engine/database_file_io.h);
// every other failure is silent. Memory that cannot be had throws
// std::bad_alloc, also with `db` as it was.
// requires: the database lock NOT held by the caller.
bool restore_database(bin_database& db, std::string_view path);

}  // namespace orin::db::nosql
