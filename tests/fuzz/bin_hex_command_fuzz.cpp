// Feeds arbitrary text to run_hex_command against the filled binary
// database (bin_fuzz_database.h). The text is copied into an exact-size
// buffer, so a read past its length is caught by the address sanitizer;
// every cell of an answer is read back, and a refused command must leave
// the answer empty. Records the targets leave out (backup, restore, huge
// hash creates) are recognised by decoding the text first.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "binengine/hex_text.h"
#include "binengine/run_text_command.h"
#include "core/result_set.h"
#include "tests/fuzz/answer_check.h"
#include "tests/fuzz/bin_fuzz_database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orin::db::nosql::bin_database& db = orin::fuzz::bin_fuzz_database();
    const std::uint64_t containers_before = db.container_count();
    std::unique_ptr<char[]> text(new char[size]);
    std::memcpy(text.get(), data, size);

    std::string record;
    if (orin::db::nosql::decode_hex_command(std::string_view(text.get(), size), record) &&
        orin::fuzz::left_out_of_fuzzing(reinterpret_cast<const std::uint8_t*>(record.data()), record.size())) {
        return 0;
    }
    orin::result_set answer;
    orin::fuzz::check_answer(orin::db::nosql::run_hex_command(db, text.get(), size, answer), answer);
    orin::fuzz::refresh_bin_fuzz_database(containers_before);
    return 0;
}
