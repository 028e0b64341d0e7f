// The one entry of the text-command engine: every command (from the
// server, the local console, the embedded library or the start-up script)
// is one call with the database, the command bytes and an empty result set.
#pragma once

#include <cstdint>

#include "core/result_set.h"
#include "engine/database.h"

namespace orin::db::nosql::nosql_db {

// Runs one command. The first byte selects the verb (the rest of the verb
// word is not looked at): g get, s set, i ins, d del, k kvs, b backup
// (database lock shared); e erase, c create (exclusive); the exact 5-byte
// text "clear" clears the database (exclusive); r restore, which takes the
// lock exclusively only to swap in the database it built. The lock is
// held for the whole command and released however it ends.
// requires: `out` is empty; the caller owns it and reads it only on true.
// false: a null or empty text, a first byte that selects no verb, the
// verb's refusal, or memory that cannot be had (std::bad_alloc never leaves
// this call, and the database is left as it was); nothing is in `out` then.
// Reads only text[0, length); no terminating zero is needed.
bool command_dispatcher(database& db, const char* text, std::uint64_t length, result_set& out);

}  // namespace orin::db::nosql::nosql_db
