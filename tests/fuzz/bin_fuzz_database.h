// The fixed database the binary engine's fuzz targets start from:
// containers of every kind over several key/value type pairs, a refused hash
// container among them, each holding a few entries, so that fuzzed records
// reach stored data rather than empty containers.
#pragma once

#include "binengine/bin_database.h"

namespace orin::fuzz {

// Creates and fills the containers of the fixed script (vkeys 0 upward).
// requires: `db` is empty. false: some record of the script was refused
// (the script no longer matches the engine).
bool fill_bin_fuzz_database(orin::db::nosql::bin_database& db);

}  // namespace orin::fuzz
