// Feeds arbitrary numeric text to the command generator, then runs what it
// built against the filled binary database (bin_fuzz_database.h), as
// gen_and_run does. Checks the generator's promises: it always answers
// either a record (first byte 0 to 9) or a usage text (first byte 'b');
// the hex form of a record is the record's hex text and a usage text is
// never turned into hex; both usage styles build the same record. The text
// is copied into an exact-size buffer, so a read past its length is caught
// by the address sanitizer; every cell of an answer is read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "binengine/command_handlers.h"
#include "binengine/hex_text.h"
#include "binengine/run_text_command.h"
#include "core/result_set.h"
#include "tests/fuzz/answer_check.h"
#include "tests/fuzz/bin_fuzz_database.h"

namespace {

using orin::db::nosql::gen_command_text;
using orin::db::nosql::usage_style;

bool is_record(const std::string& out) { return static_cast<unsigned char>(out[0]) <= 9; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<char[]> text(new char[size]);
    std::memcpy(text.get(), data, size);
    const std::string bytes = gen_command_text(text.get(), size, false, usage_style::console);
    const std::string hex = gen_command_text(text.get(), size, true, usage_style::console);
    const std::string embedded = gen_command_text(text.get(), size, false, usage_style::embedded);
    if (bytes.empty() || embedded.empty()) std::abort();
    if (is_record(bytes) != is_record(embedded)) std::abort();
    if (!is_record(bytes)) {
        if (bytes[0] != 'b' || embedded[0] != 'b' || hex != bytes) std::abort();
        return 0;
    }
    if (embedded != bytes || hex != orin::db::nosql::hex_text(bytes)) std::abort();

    const auto* record = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (orin::fuzz::left_out_of_fuzzing(record, bytes.size())) return 0;
    orin::db::nosql::bin_database& db = orin::fuzz::bin_fuzz_database();
    const std::uint64_t containers_before = db.container_count();
    orin::result_set answer;
    orin::fuzz::check_answer(orin::db::nosql::run_binary_command(db, record, bytes.size(), answer), answer);
    orin::fuzz::refresh_bin_fuzz_database(containers_before);
    return 0;
}
