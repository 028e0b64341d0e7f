// exec_ins: the typed body of the ins command, one function template over a
// container's key type K and value type V, instantiated for all 196 pairs
// in the units generated from engine/ins/exec_ins.cpp.in, one per key
// type. Other translation units see only this declaration.
#pragma once

#include "containers/adt.h"
#include "engine/command_tokenizer.h"

namespace orin::db::nosql::nosql_db {

// Inserts into `container` by the form that `op` selects; only op's first
// byte counts (its length and further bytes are never looked at):
//   empty op     plain insert: a1 given -> key a1 (as K), mapped value a2 (as
//                V); a1 empty -> key a2 (as K), mapped value V's default
//                (0, 0.0, the empty string, date 2020-10-16, time
//                17:34:36.0, a datetime of all zero fields)
//   n...         ins_nth(a1 as u64 position, a2 as K); a2 is read first
//   f...         ins_first(a2 as K); a1 is not looked at
//   l...         ins_last(a2 as K); a1 is not looked at
//   v...         ins_val(a1 as u64 list handle, a2 as K); a1 is read first
// Tokens are read with engine/typed_args.h; absent ones are empty tokens.
// false: another first byte; a token it reads is refused (nothing after it
// is read); the slot refused (present key, kind without that form, a NaN
// key, an over-long string, a handle naming no element, ...). Memory that
// cannot be had passes on as std::bad_alloc with the container unchanged
// (the dispatcher refuses the command). No slot is called unless every
// token read. Writes no answer column; takes no lock (the slot takes the
// container's lock).
template <typename K, typename V>
bool exec_ins(adt<K, V>& container, const command_token& op, const command_token& a1,
              const command_token& a2);

}  // namespace orin::db::nosql::nosql_db
