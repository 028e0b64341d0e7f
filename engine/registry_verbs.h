// The verbs that work on the registry of containers rather than inside one:
// kvs (list containers), erase (remove one) and clear (remove all).
// kvs requires the database lock held at least shared; erase and clear
// require it exclusive. The dispatcher takes it.
#pragma once

#include <cstdint>

#include "core/result_set.h"
#include "engine/database.h"

namespace orin::db::nosql::nosql_db {

// kvs [key]. With the verb word alone: true and no columns for an empty
// database, else the 7 columns "skey", "vkey", "vkey(hex)", "count",
// "ctype", "ktype", "vtype" with one row per container in ascending vkey
// order. With a key: that one container's row (the refused hash containers
// are listed too). false: another token count, or the key names no
// container; nothing written then.
bool verb_kvs(database& db, const char* text, std::uint64_t length, result_set& out);

// erase key: destroys the container the key addresses, frees its name, and
// hands its vkey out next; answers one column "erase vkey" (u64) with the
// vkey. false: not exactly 2 tokens, or the key names no container.
bool verb_erase(database& db, const char* text, std::uint64_t length, result_set& out);

}  // namespace orin::db::nosql::nosql_db
