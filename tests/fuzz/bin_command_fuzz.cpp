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
#include <cstring>
#include <memory>

#include "binengine/bin_database.h"
#include "binengine/command_handlers.h"
#include "core/result_set.h"
#include "tests/fuzz/answer_check.h"
#include "tests/fuzz/bin_fuzz_database.h"

namespace {

using orin::db::nosql::bin_database;

constexpr std::size_t max_records = 8;

void run_record(bin_database& db, const std::uint8_t* bytes, std::size_t size) {
    if (size == 0 || orin::fuzz::left_out_of_fuzzing(bytes, size)) return;
    std::unique_ptr<std::uint8_t[]> record(new std::uint8_t[size]);
    std::memcpy(record.get(), bytes, size);
    orin::result_set answer;
    orin::fuzz::check_answer(orin::db::nosql::run_binary_command(db, record.get(), size, answer), answer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bin_database& db = orin::fuzz::bin_fuzz_database();
    const std::uint64_t containers_before = db.container_count();

    std::size_t at = 0;
    for (std::size_t n = 0; n < max_records && at < size; ++n) {
        const std::size_t length = data[at++];
        const std::size_t taken = length < size - at ? length : size - at;
        run_record(db, data + at, taken);
        at += taken;
    }

    orin::fuzz::refresh_bin_fuzz_database(containers_before);
    return 0;
}
