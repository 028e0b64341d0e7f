// Feeds arbitrary bytes to the command dispatcher against a database that a
// fixed script filled with containers of every kind. The input is split at
// newlines into at most eight commands, so that an ins can meet the get or
// del after it. Each command is copied into an exact-size buffer (a read past
// its length is caught by the address sanitizer), and every cell of an answer
// is read back. backup and restore are left out (they touch files; restore
// has its own target), and so is a create naming a number of six digits or
// more or a hexadecimal one: a hash container of millions of slots is a
// legitimate request that would only exhaust the fuzzer's memory limit. The database is rebuilt whenever the set of
// containers changed (create, erase, clear) and every 256 inputs, so that
// entries inserted by earlier inputs do not pile up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/result_set.h"
#include "engine/command_dispatcher.h"
#include "engine/database.h"
#include "tests/fuzz/answer_check.h"
#include "tests/fuzz/fuzz_database_script.h"

namespace {

using orin::db::nosql::nosql_db::command_dispatcher;
using orin::db::nosql::nosql_db::database;

constexpr std::size_t max_commands = 8;
constexpr unsigned rebuild_every = 256;

database& fuzz_database() {
    static database* db = [] {
        auto* made = new database;
        if (!orin::fuzz::fill_fuzz_database(*made)) std::abort();
        return made;
    }();
    return *db;
}

bool asks_for_big_container(const std::uint8_t* bytes, std::size_t size) {
    if (bytes[0] != 'c') return false;
    std::size_t digits = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const bool digit = bytes[i] >= '0' && bytes[i] <= '9';
        digits = digit ? digits + 1 : 0;
        if (digits >= 6) return true;
        if (i > 0 && bytes[i - 1] == '0' && (bytes[i] == 'x' || bytes[i] == 'X')) return true;
    }
    return false;
}

void run_command(database& db, const std::uint8_t* bytes, std::size_t size) {
    if (size == 0 || bytes[0] == 'b' || bytes[0] == 'r' || asks_for_big_container(bytes, size)) return;
    std::unique_ptr<char[]> text(new char[size]);
    std::memcpy(text.get(), bytes, size);
    orin::result_set answer;
    orin::fuzz::check_answer(command_dispatcher(db, text.get(), size, answer), answer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static unsigned inputs = 0;
    database& db = fuzz_database();
    const std::uint64_t containers_before = db.container_count();

    std::size_t start = 0;
    for (std::size_t n = 0; n < max_commands && start <= size; ++n) {
        const void* newline = std::memchr(data + start, '\n', size - start);
        const std::size_t end = newline == nullptr ? size : static_cast<const std::uint8_t*>(newline) - data;
        run_command(db, data + start, end - start);
        start = end + 1;
    }

    if (db.container_count() != containers_before || ++inputs % rebuild_every == 0) {
        db.clear();
        if (!orin::fuzz::fill_fuzz_database(db)) std::abort();
    }
    return 0;
}
