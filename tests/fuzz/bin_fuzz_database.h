// The fixed database the binary engine's fuzz targets start from:
// containers of every kind over several key/value type pairs, a refused hash
// container among them, each holding a few entries, so that fuzzed records
// reach stored data rather than empty containers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "binengine/bin_database.h"

namespace orin::fuzz {

// Creates and fills the containers of the fixed script (vkeys 0 upward).
// requires: `db` is empty. false: some record of the script was refused
// (the script no longer matches the engine).
bool fill_bin_fuzz_database(orin::db::nosql::bin_database& db);

// The filled database of a fuzz target's process, built on first use
// (aborts when the script is refused).
orin::db::nosql::bin_database& bin_fuzz_database();

// Call once after each input, with the container count from before it: the
// database is filled afresh whenever the set of containers changed and
// every 256 inputs, so that entries inserted by earlier inputs do not pile
// up.
void refresh_bin_fuzz_database(std::uint64_t containers_before);

// True iff the fuzz targets leave the record out: backup and restore (they
// touch files; restore has its own target), and a create of a hash
// container of more than 65,536 slots, a legitimate request that would only
// exhaust the fuzzer's memory limit. requires: size > 0.
bool left_out_of_fuzzing(const std::uint8_t* record, std::size_t size);

}  // namespace orin::fuzz
