// Feeds arbitrary text to run_plain_command (the word form) against the
// filled binary database (bin_fuzz_database.h). The text is copied into an
// exact-size buffer, so a read past its length is caught by the address
// sanitizer; every cell of an answer is read back, and a refused command
// must leave the answer empty. The record is built once beforehand to
// leave out what the targets leave out (backup, restore); run_plain_command
// must then build the same record, since nothing else runs in between.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "binengine/plain_encoders.h"
#include "binengine/run_text_command.h"
#include "core/result_set.h"
#include "platform/scalable_rw_lock.h"
#include "tests/fuzz/answer_check.h"
#include "tests/fuzz/bin_fuzz_database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orin::db::nosql::bin_database& db = orin::fuzz::bin_fuzz_database();
    const std::uint64_t containers_before = db.container_count();
    std::unique_ptr<char[]> text(new char[size]);
    std::memcpy(text.get(), data, size);

    std::string expected;
    {
        orin::platform::scalable_shared_guard guard(db.lock);
        orin::db::nosql::encode_plain_command(db, text.get(), size, expected);
    }
    if (!expected.empty() &&
        orin::fuzz::left_out_of_fuzzing(reinterpret_cast<const std::uint8_t*>(expected.data()), expected.size())) {
        return 0;
    }
    orin::result_set answer;
    std::string record;
    orin::fuzz::check_answer(orin::db::nosql::run_plain_command(db, text.get(), size, answer, record), answer);
    if (record != expected) std::abort();
    orin::fuzz::refresh_bin_fuzz_database(containers_before);
    return 0;
}
