#include "engine/whole_file.h"

#include <cstdio>
#include <new>

namespace orin::db::nosql::nosql_db {
namespace {

file_read read_open_file(std::FILE* file, std::string& out) {
    if (std::fseek(file, 0, SEEK_END) != 0) return file_read::cannot_read;
    const long size = std::ftell(file);
    if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) return file_read::cannot_read;
    if (static_cast<unsigned long>(size) > out.max_size()) return file_read::cannot_read;
    try {
        out.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        return file_read::cannot_read;
    }
    if (std::fread(out.data(), 1, out.size(), file) != out.size()) return file_read::cannot_read;
    return file_read::done;
}

}  // namespace

file_read read_whole_file(const std::string& name, std::string& out) {
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (file == nullptr) return file_read::cannot_open;
    const file_read outcome = read_open_file(file, out);
    std::fclose(file);
    if (outcome != file_read::done) out.clear();
    return outcome;
}

}  // namespace orin::db::nosql::nosql_db
