// Feeds arbitrary records to the binary engine's command handlers against a
// database that a fixed script filled with containers of every kind. The
// input is a run of records, each preceded by its length in one byte, so
// that an ins can meet the get or del after it; at most eight run. Each
// record is copied into an exact-size buffer (a read past its length is
// caught by the address sanitizer), and every cell of an answer is read
// back; a refused record must leave the answer empty. backup and restore
// are left out (they touch files; restore has its own target), and so is a
// create of a hash container of more than 65,536 slots: a legitimate
// request that would only exhaust the fuzzer's memory limit. The database
// is rebuilt whenever the set of containers changed and every 256 inputs,
// so that entries inserted by earlier inputs do not pile up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "binengine/bin_database.h"
#include "binengine/binary_command_format.h"
#include "binengine/command_handlers.h"
#include "core/le_codec.h"
#include "core/result_set.h"
#include "tests/fuzz/answer_check.h"
#include "tests/fuzz/bin_fuzz_database.h"

namespace {

using orin::db::nosql::bin_database;
using orin::db::nosql::command_code;

constexpr std::size_t max_records = 8;
constexpr unsigned rebuild_every = 256;
constexpr std::uint64_t max_fuzzed_slots = 65536;

bin_database& fuzz_database() {
    static bin_database* db = [] {
        auto* made = new bin_database;
        if (!orin::fuzz::fill_bin_fuzz_database(*made)) std::abort();
        return made;
    }();
    return *db;
}

bool left_out(const std::uint8_t* bytes, std::size_t size) {
    const auto code = static_cast<command_code>(bytes[0]);
    if (code == command_code::backup || code == command_code::restore) return true;
    return code == command_code::create && size >= 12 && orin::decode_u64(bytes + 4) > max_fuzzed_slots;
}

void run_record(bin_database& db, const std::uint8_t* bytes, std::size_t size) {
    if (size == 0 || left_out(bytes, size)) return;
    std::unique_ptr<std::uint8_t[]> record(new std::uint8_t[size]);
    std::memcpy(record.get(), bytes, size);
    orin::result_set answer;
    orin::fuzz::check_answer(orin::db::nosql::run_binary_command(db, record.get(), size, answer), answer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static unsigned inputs = 0;
    bin_database& db = fuzz_database();
    const std::uint64_t containers_before = db.container_count();

    std::size_t at = 0;
    for (std::size_t n = 0; n < max_records && at < size; ++n) {
        const std::size_t length = data[at++];
        const std::size_t taken = length < size - at ? length : size - at;
        run_record(db, data + at, taken);
        at += taken;
    }

    if (db.container_count() != containers_before || ++inputs % rebuild_every == 0) {
        db.clear();
        if (!orin::fuzz::fill_bin_fuzz_database(db)) std::abort();
    }
    return 0;
}
