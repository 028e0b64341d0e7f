// The database file: backup writes every container into one new file,
// restore replaces the whole database with the containers of such a file
// (layout in database_file_format.h). Each container writes and reads its
// own header and body (ab_adt::save and ab_adt::load).
#pragma once

#include <cstdint>
#include <string>

#include "engine/database.h"

namespace orin::db::nosql::nosql_db {

// Appends the database file of `db` to `out`: every container that can be
// saved, in ascending vkey order. Containers whose save answers false (the
// refused hash containers) are left out of the records and of the count.
// requires: the database lock, at least shared.
void put_database_file(const database& db, std::string& out);

// backup path: writes the database file to a NEW file at path (token 1,
// exactly its bytes, relative to the current directory). The file is
// created exclusively: an existing path prints "exists file named <path>"
// and answers false without touching it. false also when the file cannot
// be created or a write fails; the partial file is removed then.
// requires: the database lock, at least shared.
bool backup(database& db, const char* text, std::uint64_t length);

// restore path: replaces the database with the containers of the file, all
// or nothing. The file is opened without waiting (only a regular file is
// read), its magic and version are checked before the rest is read, and the
// containers are built into a fresh database; the database lock is taken,
// exclusively, only to swap that one in. Every refusal leaves the database
// exactly as it was. Refusals that print a message: a file that cannot be
// opened ("not exists file named <path>"), a wrong magic ("the file
// '<path>' is not normative vyr's struct database binary file!"), a version
// other than 0 ("the vyr's struct database binary file '<path>' is
// unsupport verion!"). Every other failure answers false silently: no
// regular file (a directory, a FIFO, a device), a read error, a short read,
// a length or count larger than what is left, an unknown kind or type code,
// a vkey out of range or repeated, a name used twice, a container's load
// answering false, memory that cannot be had.
// requires: the database lock NOT held by the caller (restore takes it).
bool restore(database& db, const char* text, std::uint64_t length);

}  // namespace orin::db::nosql::nosql_db
