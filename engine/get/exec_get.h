// exec_get: the typed body of the get command, one function template over a
// container's key type K and value type V, instantiated for all 196 pairs
// in the units generated from engine/get/exec_get.cpp.in, one per key
// type. Other translation units see only this declaration.
#pragma once

#include "containers/adt.h"
#include "core/result_set.h"
#include "engine/command_tokenizer.h"

namespace orin::db::nosql::nosql_db {

// Answers one get query on `container`: recognises the operation word `op`
// (engine/get/get_word.h), reads the arguments that word needs from a1 and
// a2 (keys with K's reader, counts, positions and list handles as u64;
// engine/typed_args.h), calls exactly one get slot of the container, and
// when the slot answers true writes its answer as the first column of `out`
// (engine/get/get_columns.h). The three name queries call no slot and always
// answer.
// true: answered, with a column, or without one when the word asks nothing
// or the slot answered false (absent, refused, not served by this kind).
// false: an argument the word reads was refused (a1 is read before a2, a2 not
// at all when a1 fails); then no slot was called and `out` is untouched.
// Absent arguments are empty tokens. Takes no lock (the slot takes the
// container's lock; the caller holds the database lock). Allocation failure
// passes on as std::bad_alloc; the executor's own lists are freed on the way.
template <typename K, typename V>
bool exec_get(adt<K, V>& container, const command_token& op, const command_token& a1,
              const command_token& a2, result_set& out);

}  // namespace orin::db::nosql::nosql_db
