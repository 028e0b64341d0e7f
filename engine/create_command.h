// The create verb: reads the form of a create command, builds one new empty
// container through the factories of its kind, registers it under the
// lowest free vkey (and its name, when given) and answers that vkey.
// restore builds its containers through create_container too, from the
// typed request it reads out of the file.
// Every function requires the database lock held exclusively.
#pragma once

#include <cstdint>
#include <string_view>

#include "containers/adt_factory.h"
#include "containers/container_kind.h"
#include "core/result_set.h"
#include "engine/command_tokens.h"
#include "engine/database.h"

namespace orin::db::nosql::nosql_db {

// What a create command asks for, as its words. The views borrow from the
// command's tokens.
struct create_request {
    container_kind kind = container_kind::map;
    std::string_view key_type;
    std::string_view value_type;
    std::string_view slot_count_text;  // hashtable and hashmap only
    std::string_view name;             // empty: the container gets no name
};

// What restore asks for: the kind and element types as read from a file's
// descriptors, and the name; the view borrows from the file's bytes.
struct typed_create_request {
    adt_request container;
    std::string_view name;  // empty: the container gets no name
};

// The kind whose kind name is exactly `word` (one of the 13). false: none.
bool kind_of_name(std::string_view word, container_kind& out);

// Reads the form of a create command (token 1 is the kind word, compared as
// a whole word):
//   create trie                        -> "string", "u08"
//   create trie|vector|list|queue|heap|deque|multiset|set|stack K  -> K, "u08"
//   create vector|list|queue|heap|deque|multiset|set|stack K name
//   create hashtable K slots [name]    -> K, "u08", slots
//   create map|multimap K V [name]
//   create hashmap K V slots [name]
// false: any other combination of token count and kind word.
bool read_create_form(const command_tokens& tokens, create_request& out);

// Builds and registers one container: takes the head of the free list as
// its vkey, refuses a name already in use (or one longer than a result cell
// can answer), builds the container with the kind's factory, names and
// indexes it, stores it, and answers 2 columns: "vkey" (u64) and
// "vkey(hex)" (string "0x..." in lowercase). false: no free vkey, the name
// is taken or too long, or the factory builds nothing (a type name that is
// no type, a refused slot count, a slot table that would take the
// database's hash tables together past physical memory); the database is
// unchanged then and nothing is written into `out`. The words are read by
// adt_factory_select, the typed request built by adt_factory_build, both
// charging slot tables to db.slot_memory().
bool create_container(database& db, const create_request& request, result_set& out);
bool create_container(database& db, const typed_create_request& request, result_set& out);

// The create verb on the whole command text: read_create_form, then
// create_container.
bool verb_create(database& db, const char* text, std::uint64_t length, result_set& out);

}  // namespace orin::db::nosql::nosql_db
