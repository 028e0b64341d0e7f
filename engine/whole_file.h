// Reading a whole file into memory, for restore and the start-up script.
#pragma once

#include <string>

namespace orin::db::nosql::nosql_db {

enum class file_read { done, cannot_open, cannot_read };

// Reads every byte of the file `name` (relative to the current directory)
// into out. cannot_open: the file cannot be opened for reading.
// cannot_read: it opened, but its size cannot be taken, its bytes cannot
// be read (a directory, say), or it is too large to hold in memory.
file_read read_whole_file(const std::string& name, std::string& out);

}  // namespace orin::db::nosql::nosql_db
