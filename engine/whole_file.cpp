/*
 * Opens a file through the platform regular_file wrapper, maps its open outcomes onto file_read,
 * then reads as many bytes as the file reports in one append into the caller's string.
 */
#include "engine/whole_file.h"

namespace orin::db::nosql::nosql_db {

using orin::platform::open_outcome;

file_read open_for_reading(orin::platform::regular_file& file, const std::string& name) {
    switch (file.open(name.c_str())) {
        case open_outcome::opened: return file_read::done;
        case open_outcome::cannot_open: return file_read::cannot_open;
        case open_outcome::not_regular: return file_read::cannot_read;
    }
    // Reached only for a value outside the listed outcomes.
    return file_read::cannot_read;
}

bool append_file_bytes(orin::platform::regular_file& file, std::uint64_t n, std::string& out) {
    const std::size_t start = out.size();
    // The test keeps start + n from exceeding what the string can hold.
    if (n > out.max_size() - start) return false;
    out.resize(start + static_cast<std::size_t>(n));
    std::uint64_t got = 0;
    const bool read = file.read(out.data() + start, n, got);
    // Trimming to got leaves only the bytes actually read after a short read or an error.
    out.resize(start + static_cast<std::size_t>(got));
    return read;
}

file_read read_whole_file(const std::string& name, std::string& out) {
    orin::platform::regular_file file;
    const file_read opened = open_for_reading(file, name);
    if (opened != file_read::done) return opened;
    out.clear();
    // If the file shrank after opening, fewer bytes arrive and the read still succeeds.
    if (!append_file_bytes(file, file.size(), out)) {
        out.clear();
        return file_read::cannot_read;
    }
    return file_read::done;
}

}  // namespace orin::db::nosql::nosql_db
