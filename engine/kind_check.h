// Which container kinds take the typed verbs (get, set, ins, del).
// Pure function; safe from any thread.
#pragma once

#include <cstdint>

namespace orin::db::nosql::nosql_db {

// True iff a container whose kind name is text[0, length) is served by get,
// set, ins and del: first letter d, l, q, s, t or v; or h with length 4, 7
// or 9 ("heap", "hashmap", "hashtable"); or m with length 3 or last letter p
// or t ("map", "multimap", "multiset"). The refused hash containers
// ("hashtable_not_allowed", "hashmap_not_allowed") answer false.
bool kind_takes_typed_verbs(const char* text, std::uint64_t length);

}  // namespace orin::db::nosql::nosql_db
