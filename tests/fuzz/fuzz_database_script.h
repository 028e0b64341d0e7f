// The fixed database the engine fuzz targets start from: containers of every
// kind over several key/value type pairs, each holding a few entries, so
// that fuzzed commands reach stored data rather than empty containers.
#pragma once

#include "engine/database.h"

namespace orin::fuzz {

// Runs the fixed script on `db` through the command dispatcher.
// requires: `db` is empty. false: some command of the script was refused
// (the script no longer matches the engine).
bool fill_fuzz_database(orin::db::nosql::nosql_db::database& db);

}  // namespace orin::fuzz
