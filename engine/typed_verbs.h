// The verbs that work inside one container: get, set, ins and del. Each
// splits its command, finds the target container, checks its kind and hands
// the operation word and arguments to the type dispatch (type_dispatch.h).
// Every function requires the database lock held shared (the dispatcher
// takes it); the container operations take the container's own lock.
#pragma once

#include <cstdint>

#include "core/result_set.h"
#include "engine/command_tokens.h"
#include "engine/database.h"

namespace orin::db::nosql::nosql_db {

// The operation word and arguments of a typed command. Absent ones point at
// empty_token(). The pointers borrow from the command_tokens they were read
// from.
struct verb_args {
    const command_token* op = &empty_token();
    const command_token* a1 = &empty_token();
    const command_token* a2 = &empty_token();
    const command_token* value = &empty_token();  // set only: the last token
};

// get key op [a1 [a2]]: 3 to 5 tokens. false: another count.
bool read_get_form(const command_tokens& tokens, verb_args& out);
// set key op [a1 [a2]] value: 4 to 6 tokens, the value always last.
bool read_set_form(const command_tokens& tokens, verb_args& out);
// ins key x | ins key w x | ins key w p x: 3 to 5 tokens. With 4 tokens a
// bare w that begins with f or l is the operation word ("first", "last"),
// any other w (and every quoted w) is the key a1; x is always a2.
bool read_ins_form(const command_tokens& tokens, verb_args& out);
// del key op [a1 [a2]]: 3 to 5 tokens.
bool read_del_form(const command_tokens& tokens, verb_args& out);

// The verbs, on the whole command text. false: the text does not split, a
// token count outside the verb's forms, a key that names no container, a
// refused kind (the not-allowed hash containers), or the type dispatch's
// refusal. Only get writes into `out`, and only when it answers true.
bool verb_get(database& db, const char* text, std::uint64_t length, result_set& out);
bool verb_set(database& db, const char* text, std::uint64_t length, result_set& out);
bool verb_ins(database& db, const char* text, std::uint64_t length);
bool verb_del(database& db, const char* text, std::uint64_t length);

}  // namespace orin::db::nosql::nosql_db
