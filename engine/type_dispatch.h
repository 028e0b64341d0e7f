// The bridge from a container known only as ab_adt to the typed executors:
// each function reads the key and value types of the container's identity
// (containers/ab_adt.h) and runs the executor of that type pair. It holds
// no state and takes no lock (the dispatcher holds the database lock; the
// container operations take the container's own lock).
//
// Each function answers false without calling anything for a container
// without a typed interface (the refused hash kinds). get runs exec_get (engine/get/exec_get.h); set,
// ins and del run exec_set, exec_ins and exec_del (engine/set, engine/ins,
// engine/del); del chooses its body by the key type alone.
#pragma once

#include "containers/ab_adt.h"
#include "core/result_set.h"
#include "engine/command_tokenizer.h"

namespace orin::db::nosql::nosql_db {

// get: op word and arguments a1, a2 (empty tokens when absent). On true the
// answer columns are in `out`; on false nothing was written.
bool get_by_key_type(ab_adt& container, const command_token& op, const command_token& a1,
                     const command_token& a2, result_set& out);

// set: op word, arguments a1, a2 and the value token (the command's last).
bool set_by_key_type(ab_adt& container, const command_token& op, const command_token& a1,
                     const command_token& a2, const command_token& value, result_set& out);

// ins: op word (empty for the plain insert), a1, a2.
bool ins_by_types(ab_adt& container, const command_token& op, const command_token& a1,
                  const command_token& a2);

// del: op word, a1, a2; every value type of a key type runs one body.
bool del_by_key_type(ab_adt& container, const command_token& op, const command_token& a1,
                     const command_token& a2);

}  // namespace orin::db::nosql::nosql_db
