// Reading files into memory, for restore and the start-up script. Only
// regular files are read (platform/regular_file.h): a FIFO, a directory or
// a device is refused at once and never waited on.
#pragma once

#include <cstdint>
#include <string>

#include "platform/regular_file.h"

namespace orin::db::nosql::nosql_db {

enum class file_read { done, cannot_open, cannot_read };

// Opens the file `name` (relative to the current directory) into `file`.
// cannot_open: it cannot be opened; cannot_read: it is no regular file.
file_read open_for_reading(orin::platform::regular_file& file, const std::string& name);

// Appends the next up to n bytes of the open file to out (fewer only at its
// end). false: a read error (out holds what was read before it), or more
// bytes than a string can hold. Memory that cannot be had throws
// std::bad_alloc with out as it was.
bool append_file_bytes(orin::platform::regular_file& file, std::uint64_t n, std::string& out);

// Reads every byte of the file `name` into out. cannot_open: as
// open_for_reading; cannot_read: no regular file, a read error, or longer
// than a string can hold (out is empty then). Memory that cannot be had
// throws std::bad_alloc.
file_read read_whole_file(const std::string& name, std::string& out);

}  // namespace orin::db::nosql::nosql_db
