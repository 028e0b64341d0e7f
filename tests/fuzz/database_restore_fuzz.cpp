// Feeds arbitrary file bytes to restore: the input is written to a file of
// this process's own and restored through the command dispatcher, as a user's
// "restore <path>" would. Whatever restore answers, the database must stay
// usable. When the file was accepted, the restored database is saved and
// that save restored again: it must be accepted and save to the same bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/result_set.h"
#include "engine/command_dispatcher.h"
#include "engine/database.h"
#include "engine/database_file.h"

namespace {

using orin::db::nosql::nosql_db::command_dispatcher;
using orin::db::nosql::nosql_db::database;
using orin::db::nosql::nosql_db::put_database_file;

// The hash slot tables a restored database may hold. The engine allows up
// to physical memory, which a sparse table barely touches; under the
// sanitizer every freed byte's shadow is written, and libFuzzer counts a
// single allocation past its limit as running out of memory.
constexpr std::uint64_t slot_memory_bytes = std::uint64_t{256} << 20;

void check(bool holds) {
    if (!holds) std::abort();
}

const std::string& input_path() {
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        return std::string(dir != nullptr ? dir : "/tmp") + "/vyr_restore_fuzz_" + std::to_string(getpid()) + ".db";
    }();
    return path;
}

bool write_file(const std::string& path, const void* bytes, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

bool run(database& db, const std::string& command) {
    orin::result_set answer;
    return command_dispatcher(db, command.data(), command.size(), answer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static database* db = new database(slot_memory_bytes);
    const std::string& path = input_path();
    check(write_file(path, data, size));
    const std::string restore = "restore " + path;
    if (run(*db, restore)) {
        check(run(*db, "kvs"));
        std::string saved;
        put_database_file(*db, saved);
        check(write_file(path, saved.data(), saved.size()));
        check(run(*db, restore));
        std::string saved_again;
        put_database_file(*db, saved_again);
        check(saved_again == saved);
    }
    std::remove(path.c_str());
    return 0;
}
