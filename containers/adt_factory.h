// The container factories: build one new, empty, unnamed container of a
// kind over the key and value types that two type names select, for the
// create verb and for restore. A factory takes no lock and keeps nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "containers/ab_adt.h"
#include "containers/container_kind.h"

namespace orin::db::nosql::nosql_db {

// Builds a container of `kind`. Both type names are read by the loose name
// test of core/type_desc.h (match_type_name). The answer is owned by the
// caller and ended with destroy(); nullptr means nothing was built and
// nothing is left allocated:
//   - the key or the value type name names no type;
//   - hashtable/hashmap over an integer key: the slot count (parse_slot_count
//     of slot_count_text) exceeds the key type's range or its table cannot
//     be allocated;
//   - memory for the object itself cannot be had.
// What is built, by kind:
//   map, multimap, hashmap: the class over (K, V), recording V;
//   vector, list, deque, queue, stack, heap, set, multiset, hashtable: the
//     class over (K, u08), recording u08 (for heap, set, multiset and
//     hashtable a value type other than u08 refuses the plain insert);
//   trie: the class over (string, u08), recording string and u08 whatever
//     K was (over another K it takes no word);
//   hashtable/hashmap over float, double, string, date, time or datetime:
//     the header-only refused container "hashtable_not_allowed" /
//     "hashmap_not_allowed" (size 0, every other slot false).
// slot_count_text is read for hashtable and hashmap over integer keys only.
ab_adt* adt_factory_select(container_kind kind, std::string_view key_type, std::string_view value_type,
                           std::string_view slot_count_text);

// Reads a slot count: blanks and 0x09..0x0D, one optional '+', a base
// prefix (0x/0X 16, 0b/0B 2, a leading 0 8, else 10), then digits (in bases
// 2, 8 and 10 any decimal digit counts at its decimal value). Answers 0 when
// the digits do not run to the end of the text. A number beyond 64 bits
// answers the u64 maximum, which no table can be allocated for, so such a
// create is refused rather than wrapped to a small count.
std::uint64_t parse_slot_count(std::string_view text);

}  // namespace orin::db::nosql::nosql_db
