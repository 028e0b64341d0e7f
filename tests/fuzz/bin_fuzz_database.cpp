/*
 * Builds the binary engine database that the fuzz targets share and keeps it from drifting.
 * fill_bin_fuzz_database walks a fixed script: for each container it encodes and runs a create
 * record, then turns each insert tail into an "ins <vkey> ..." line, encodes it with
 * encode_plain_command and runs it, numbering vkeys from 0 in script order. bin_fuzz_database
 * builds the database once per process, and refresh_bin_fuzz_database clears and refills it when
 * an input changed the container count or on every 256th call that did not. left_out_of_fuzzing
 * decides from a record's leading bytes which records the targets skip.
 */
#include "tests/fuzz/bin_fuzz_database.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "binengine/binary_command_format.h"
#include "binengine/command_encoders.h"
#include "binengine/command_handlers.h"
#include "binengine/plain_encoders.h"
#include "core/le_codec.h"
#include "core/result_set.h"

namespace orin::fuzz {

namespace {

using orin::db::nosql::bin_database;
using orin::db::nosql::command_code;
using orin::db::nosql::contype;
using orin::db::nosql::type_code;

// One container: its kind, types and slot count, and the word-form inserts
// (each the tail of one "ins <vkey> ..." line); the n-th container created
// gets vkey n.
struct container_script {
    contype kind;
    type_code key;
    type_code value;
    // Slot count passed to the create; the rows in this script that are not hash kinds give 0.
    std::uint64_t slots;
    // Unused entries are value-initialised to null, and the fill loop stops at the first null.
    const char* inserts[6];
};

// Row order matters: the loop addresses each row's inserts by its position, so reordering rows
// changes which vkey holds which data.
constexpr container_script script[] = {
    {contype::map, type_code::i64, type_code::i64, 0, {"-9223372036854775808 1", "0 0", "7 -7", "42 4200"}},
    {contype::map, type_code::string, type_code::i32, 0, {"a 1", "bc 2", "zzzzzzzzzzzzzzzz 4"}},
    {contype::map, type_code::float64, type_code::string, 0, {"-1.5 neg", "0 zero", "3.25 x"}},
    {contype::map, type_code::date, type_code::datetime, 0, {"2024-02-29 2024-02-29T23:59:59.999999999"}},
    {contype::multimap, type_code::i32, type_code::string, 0, {"1 a", "1 b", "2 c", "-5 d"}},
    {contype::multimap, type_code::time, type_code::u16, 0, {"01:02:03 1", "01:02:03 2"}},
    {contype::hashmap, type_code::u16, type_code::string, 64, {"0 zero", "7 seven", "63 last"}},
    {contype::hashtable, type_code::i32, type_code::u08, 32, {"-2147483648", "-2147483617"}},
    {contype::hashmap, type_code::string, type_code::i32, 10, {}},
    {contype::set, type_code::i32, type_code::u08, 0, {"5", "-3", "100", "0"}},
    {contype::multiset, type_code::float32, type_code::u08, 0, {"1.5", "1.5", "-2"}},
    {contype::vector, type_code::string, type_code::u08, 0, {"last a", "last b", "first c"}},
    {contype::deque, type_code::i64, type_code::u08, 0, {"last 1", "last 2", "first 0"}},
    {contype::queue, type_code::u32, type_code::u08, 0, {"last 10", "last 20"}},
    {contype::stack, type_code::datetime, type_code::u08, 0, {"last 2024-01-01T01:01:01"}},
    {contype::heap, type_code::float64, type_code::u08, 0, {"3", "1", "2", "-0"}},
    {contype::list, type_code::u64, type_code::u08, 0, {"last 1", "last 18446744073709551615", "first 0"}},
    {contype::trie, type_code::string, type_code::u08, 0, {"abc", "ab", "Zeta"}},
};

// Runs one record with a throwaway answer; on refusal it names the step on stderr, so a script
// that no longer matches the engine is easy to trace.
bool run(bin_database& db, const std::string& record, const char* what) {
    orin::result_set answer;
    if (orin::db::nosql::run_binary_command(db, reinterpret_cast<const std::uint8_t*>(record.data()), record.size(),
                                            answer)) {
        return true;
    }
    std::fprintf(stderr, "binary fuzz database script: refused: %s\n", what);
    return false;
}

}  // namespace

bool fill_bin_fuzz_database(bin_database& db) {
    // &= keeps going after a refusal, so every refused step is reported before the result is
    // returned.
    bool all_taken = true;
    std::uint64_t vkey = 0;
    for (const container_script& container : script) {
        std::string record;
        orin::db::nosql::encode_create(static_cast<std::uint8_t>(container.kind),
                                       static_cast<std::uint8_t>(container.key),
                                       static_cast<std::uint8_t>(container.value), container.slots, false, record);
        all_taken &= run(db, record, "create");
        for (const char* insert : container.inserts) {
            if (insert == nullptr) break;
            const std::string line = "ins " + std::to_string(vkey) + " " + insert;
            // When encoding fails, && skips the run, yet the failure still clears all_taken.
            all_taken &= orin::db::nosql::encode_plain_command(db, line.data(), line.size(), record) &&
                         run(db, record, line.c_str());
        }
        ++vkey;
    }
    return all_taken;
}

bin_database& bin_fuzz_database() {
    // The static local's initialiser runs once, on the first call; the database is heap-allocated
    // and never deleted, so it lasts until the process ends.
    static bin_database* db = [] {
        auto* made = new bin_database;
        if (!fill_bin_fuzz_database(*made)) std::abort();
        return made;
    }();
    return *db;
}

void refresh_bin_fuzz_database(std::uint64_t containers_before) {
    constexpr unsigned refill_every = 256;
    static unsigned inputs = 0;
    bin_database& db = bin_fuzz_database();
    // Because || short-circuits, inputs is not incremented on a call whose container count
    // changed, so the 256-call cycle counts only calls that did not already refill.
    if (db.container_count() != containers_before || ++inputs % refill_every == 0) {
        // Clearing first is needed because fill requires an empty database and numbers the
        // script's vkeys from 0.
        db.clear();
        if (!fill_bin_fuzz_database(db)) std::abort();
    }
}

bool left_out_of_fuzzing(const std::uint8_t* record, std::size_t size) {
    constexpr std::uint64_t max_fuzzed_slots = 65536;
    // The first byte is read unconditionally, hence the requirement size > 0.
    const auto code = static_cast<command_code>(record[0]);
    if (code == command_code::backup || code == command_code::restore) return true;
    // A create's slot count is the u64 decoded from bytes 4 to 11, so a create shorter than 12
    // bytes is never skipped; 65,536 slots run, 65,537 are skipped.
    return code == command_code::create && size >= 12 && orin::decode_u64(record + 4) > max_fuzzed_slots;
}

}  // namespace orin::fuzz
