// exec_del: the typed body of the del command, one function template over a
// container's key type K alone (no del operation takes a mapped value), so
// 14 instances serve every key/value pair (the units generated from
// engine/del/exec_del.cpp.in). Other translation units see only this
// declaration.
#pragma once

#include "containers/ab_adt.h"
#include "engine/command_tokenizer.h"

namespace orin::db::nosql::nosql_db {

// Deletes from `container` by the operation word `op`
// (engine/del/del_word.h): reads the tokens that word needs with the readers
// of engine/typed_args.h (keys and bounds as K, counts, positions and list
// handles as u64; a1 before a2), then calls exactly one del slot of the
// container's interface adt<K, V>, V being the value type of its identity,
// and answers that slot's boolean. Absent a1/a2 are empty tokens.
// false: op names no operation; a token it reads is refused (nothing after it
// is read); the slot refused (nothing to delete, kind without that
// operation, ...). Memory that cannot be had passes on as std::bad_alloc
// with the container unchanged. No slot is called unless every token read.
// Writes no answer column; takes no lock (the slot takes the container's
// lock).
// requires: the container has a typed interface and its identity's key
// type is K.
template <typename K>
bool exec_del(ab_adt& container, const command_token& op, const command_token& a1,
              const command_token& a2);

}  // namespace orin::db::nosql::nosql_db
