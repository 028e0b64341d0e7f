// exec_del: the typed body of the del command. Its work depends on the key
// type alone (no del slot takes a value), but the slots are reached through
// the container's own adt<K, V>, so it is a template over both; a body that
// reads its arguments in a K-only helper keeps the per-pair code small.
// Not built yet: every call refuses the command (false) and touches nothing.
#pragma once

#include "containers/adt.h"
#include "engine/command_tokenizer.h"

namespace orin::db::nosql::nosql_db {

// true/false: the answer of the one del slot called; false also for a word
// that selects no slot or a refused argument. Writes no answer column.
template <typename K, typename V>
bool exec_del(adt<K, V>& /*container*/, const command_token& /*op*/, const command_token& /*a1*/,
              const command_token& /*a2*/) {
    return false;
}

}  // namespace orin::db::nosql::nosql_db
