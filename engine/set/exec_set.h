// exec_set: the typed body of the set command over a container's key type K
// and value type V: recognises the operation word, reads a1, a2 and the
// value token with the readers of engine/typed_args.h and calls one set slot.
// Not built yet: every call refuses the command (false) and touches nothing.
#pragma once

#include "containers/adt.h"
#include "engine/command_tokenizer.h"

namespace orin::db::nosql::nosql_db {

// true/false: the answer of the one slot called; false also for a word that
// selects no slot or a refused argument. Writes no answer column.
template <typename K, typename V>
bool exec_set(adt<K, V>& /*container*/, const command_token& /*op*/, const command_token& /*a1*/,
              const command_token& /*a2*/, const command_token& /*value*/) {
    return false;
}

}  // namespace orin::db::nosql::nosql_db
