// exec_ins: the typed body of the ins command over a container's key type K
// and value type V: the plain insert (empty operation word) or an insert at
// a position, the front, the back or a list handle; arguments are read with
// the readers of engine/typed_args.h.
// Not built yet: every call refuses the command (false) and touches nothing.
#pragma once

#include "containers/adt.h"
#include "engine/command_tokenizer.h"

namespace orin::db::nosql::nosql_db {

// true/false: the answer of the one slot called; false also for a word that
// selects no slot or a refused argument. Writes no answer column.
template <typename K, typename V>
bool exec_ins(adt<K, V>& /*container*/, const command_token& /*op*/, const command_token& /*a1*/,
              const command_token& /*a2*/) {
    return false;
}

}  // namespace orin::db::nosql::nosql_db
