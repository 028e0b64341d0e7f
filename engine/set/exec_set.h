// exec_set: the typed body of the set command, one function template over a
// container's key type K and value type V, instantiated for all 196 pairs
// in the units generated from engine/set/exec_set.cpp.in, one per key
// type. Other translation units see only this declaration.
#pragma once

#include "containers/adt.h"
#include "engine/command_tokenizer.h"

namespace orin::db::nosql::nosql_db {

// Changes `container` by the operation word `op` (engine/set/set_word.h):
// reads the tokens that word needs with the readers of engine/typed_args.h
// (the new value as K for every word but "value", which reads a1 as K and
// the new value as V; counts, positions and list handles as u64), then calls
// exactly one set slot and answers its boolean. `value` is the command's
// last token; absent a1/a2 are empty tokens.
// false: op is empty or names no operation; a token it reads is refused (the
// value first, then a1, then a2; nothing after a refusal is read); the slot
// refused (absent key, kind without that operation, a NaN or over-long new
// key, ...). Memory that cannot be had passes on as std::bad_alloc with the
// container unchanged. No slot is called unless every token read,
// so a refused token leaves the container unchanged. Writes no answer
// column. Takes no lock: the slot takes the container's own lock, the caller
// holds the database lock.
template <typename K, typename V>
bool exec_set(adt<K, V>& container, const command_token& op, const command_token& a1,
              const command_token& a2, const command_token& value);

}  // namespace orin::db::nosql::nosql_db
