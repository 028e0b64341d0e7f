// Feeds arbitrary file bytes to the binary engine's restore: the bytes are
// loaded into a fresh database as restore loads a file it has read. When
// they are accepted, the database is written as a file again and that file
// loaded once more: it must be accepted and write the same bytes. Seeds are
// real backups of every kind (corpus/bin_restore_fuzz/).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "binengine/bin_database.h"
#include "binengine/bin_database_file.h"

namespace {

using orin::db::nosql::bin_database;
using orin::db::nosql::load_bin_database_file;
using orin::db::nosql::put_bin_database_file;

// The hash slot tables a restored database may hold. The engine allows up
// to physical memory, which a sparse table barely touches; libFuzzer counts
// a single allocation past its limit as running out of memory.
constexpr std::uint64_t slot_memory_bytes = std::uint64_t{256} << 20;

void check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    bin_database fresh(slot_memory_bytes);
    if (!load_bin_database_file(fresh, bytes)) return 0;
    std::string saved;
    put_bin_database_file(fresh, saved);
    bin_database again(slot_memory_bytes);
    check(load_bin_database_file(again, saved));
    std::string saved_again;
    put_bin_database_file(again, saved_again);
    check(saved_again == saved);
    return 0;
}
