// The file side of backup and restore, shared by the database files of both
// engines (the same magic and version; their records differ): writing a new
// file, and reading a file whose magic and version are checked first, with
// the messages the commands print. Paths are taken as exactly their bytes,
// relative to the current directory, and printed as such.
#pragma once

#include <string>
#include <string_view>

namespace orin::db::nosql::nosql_db {

// Writes bytes to a NEW file at path, created exclusively (never
// check-then-open): an existing path prints "exists file named <path>" and
// answers false without touching it. false also, silently, for an empty
// path or one holding a zero byte, a file that cannot be created, or a
// failed write, whose partial file is removed.
bool write_new_file(std::string_view path, const std::string& bytes);

// Reads the database file at path into bytes, looking at its
// magic and version before reading the rest, so that a file that is none
// costs only those bytes. false, with its message: a path that cannot be
// opened ("not exists file named <path>"), a wrong magic or a file too
// short for magic and version ("the file '<path>' is not normative vyr's
// struct database binary file!"), a version other than 0 ("the vyr's struct
// database binary file '<path>' is unsupport verion!"); without a message:
// no regular file (a directory, a FIFO, a device), or a read error.
// Memory that cannot be had throws std::bad_alloc. requires: bytes is empty.
bool read_database_file(std::string_view path, std::string& bytes);

}  // namespace orin::db::nosql::nosql_db
