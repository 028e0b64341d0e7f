// Feeds arbitrary file bytes to the binary engine's restore: the bytes are
// loaded into a fresh database as restore loads a file it has read. When
// they are accepted, the database is written as a file again and that file
// loaded once more: it must be accepted and write the same bytes. Seeds are
// real backups of every kind (corpus/bin_restore_fuzz/).
//
// A file may ask for hash tables of gigabytes, which the engine grants
// while the tables of the process stay within physical memory: calloc
// leaves their pages untouched, so they cost no memory. libFuzzer's limit
// on one allocation (its -rss_limit_mb unless told otherwise) would call
// them out of memory, so the target raises that limit above what any
// machine it runs on holds; the resident-memory limit stays.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "binengine/bin_database.h"
#include "binengine/bin_database_file.h"

namespace {

using orin::db::nosql::bin_database;
using orin::db::nosql::load_bin_database_file;
using orin::db::nosql::put_bin_database_file;

void check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static char malloc_limit[] = "-malloc_limit_mb=1048576";
    static std::vector<char*> args(*argv, *argv + *argc);
    args.insert(args.begin() + 1, malloc_limit);
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size() - 1);
    *argv = args.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    bin_database fresh;
    if (!load_bin_database_file(fresh, bytes)) return 0;
    std::string saved;
    put_bin_database_file(fresh, saved);
    bin_database again;
    check(load_bin_database_file(again, saved));
    std::string saved_again;
    put_bin_database_file(again, saved_again);
    check(saved_again == saved);
    return 0;
}
