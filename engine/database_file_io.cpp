/*
 * Does the file side of backup and restore with C stdio and a regular_file. write_new_file opens
 * with the exclusive "x" mode, so an existing file is never truncated, and it removes the file if
 * the write, the flush or the close fails. read_database_file first reads only the magic and
 * version bytes and checks them, then reads the rest using the size the file reports.
 */
#include "engine/database_file_io.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "core/control_escape.h"
#include "engine/database_file_format.h"
#include "engine/whole_file.h"
#include "platform/regular_file.h"

namespace orin::db::nosql::nosql_db {
namespace {

// The path token as printed in messages (its length, then its bytes). The
// path came from a command, so its control bytes are shown as escapes.
void print_with_path(const char* format, std::string_view path) {
    const std::string shown = orin::escape_control_bytes(path);
    std::printf(format, static_cast<int>(shown.size()), shown.data());
}

// A path holding a zero byte would name another file than the one asked for.
bool usable_path(std::string_view path) { return !path.empty() && path.find('\0') == std::string_view::npos; }

bool has_magic_and_version(const std::string& bytes, std::uint8_t& version) {
    if (bytes.size() < database_file_prefix_bytes) return false;
    if (bytes.compare(0, database_file_magic.size(), database_file_magic) != 0) return false;
    version = static_cast<std::uint8_t>(bytes[database_file_magic.size()]);
    return true;
}

}  // namespace

bool write_new_file(std::string_view path, const std::string& bytes) {
    if (!usable_path(path)) return false;
    const std::string name(path);
    std::FILE* file = std::fopen(name.c_str(), "wbx");
    if (file == nullptr) {
        if (errno == EEXIST) print_with_path("exists file named %.*s\n", path);
        return false;
    }
    // Flush and close run before the && test of the earlier result, so the file is always closed
    // even after a failed write, and any failure clears written.
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    written = std::fflush(file) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (!written) std::remove(name.c_str());
    return written;
}

bool read_database_file(std::string_view path, std::string& bytes) {
    orin::platform::regular_file file;
    const file_read opened = usable_path(path) ? open_for_reading(file, std::string(path)) : file_read::cannot_open;
    if (opened == file_read::cannot_open) {
        print_with_path("not exists file named %.*s\n", path);
        return false;
    }
    if (opened != file_read::done || !append_file_bytes(file, database_file_prefix_bytes, bytes)) return false;
    std::uint8_t version = 0;
    if (!has_magic_and_version(bytes, version)) {
        print_with_path("the file '%.*s' is not normative vyr's struct database binary file!\n", path);
        return false;
    }
    if (version != database_file_version) {
        print_with_path("the vyr's struct database binary file '%.*s' is unsupport verion!\n", path);
        return false;
    }
    // Reads only the bytes beyond those already held. For a 13-byte file with 5 read, 8 more are
    // appended; a 5-byte file reads nothing more and leaves restore to fail on the missing count.
    return file.size() <= bytes.size() || append_file_bytes(file, file.size() - bytes.size(), bytes);
}

}  // namespace orin::db::nosql::nosql_db
