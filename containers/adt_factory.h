// The container factories: build one new, empty, unnamed container of a
// kind over two element types, for the create verb (which names the types)
// and for restore (which reads them as descriptors). A factory takes no
// lock and keeps nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "containers/ab_adt.h"
#include "containers/container_kind.h"
#include "core/type_desc.h"

namespace orin::db::nosql::nosql_db {

class slot_memory_account;  // containers/slot_table.h

// What to build. Plain; meant to be copied.
struct adt_request {
    container_kind kind = container_kind::map;  // one of the 13 a create names
    orin::element_type key = orin::element_type::u08;
    orin::element_type value = orin::element_type::u08;
    std::uint64_t slot_count = 0;  // hashtable and hashmap over integer keys only
    // set and multiset only: select strictly (ranked_set_base.h), as the
    // binary engine's containers do.
    bool strict_selections = false;
    // What a hash table's slots are charged to (the database's account);
    // null: the unowned account. Not owned; must outlive the container.
    slot_memory_account* slot_memory = nullptr;
};

// Builds a container for `request`. The answer is owned by the caller and
// ended with destroy(); nullptr means nothing was built and nothing is left
// allocated:
//   - hashtable/hashmap over an integer key: the slot count exceeds the key
//     type's range or its table cannot be allocated (also when it would
//     take request.slot_memory past physical memory);
//   - the kind is not one of the 13 a create names;
//   - memory for the object itself cannot be had.
// What is built, by kind:
//   map, multimap, hashmap: the class over (K, V), recording V;
//   vector, list, deque, queue, stack, heap, set, multiset, hashtable: the
//     class over (K, u08), recording u08 (for heap, set, multiset and
//     hashtable a value type other than u08 refuses the plain insert);
//   trie: the class over (string, u08), recording string and u08 whatever
//     K was (over another K it takes no word);
//   hashtable/hashmap over float, double, string, date, time or datetime:
//     the header-only refused_hash_adt "hashtable_not_allowed" (recording
//     K and u08) / "hashmap_not_allowed" (recording K and V).
ab_adt* adt_factory_build(const adt_request& request);

// adt_factory_build for the kind and the types that two type names select,
// both read by the loose name test of core/type_desc.h (match_type_name),
// the slot count parse_slot_count reads from slot_count_text, and the
// account slot_memory. nullptr also when a type name names no type.
ab_adt* adt_factory_select(container_kind kind, std::string_view key_type, std::string_view value_type,
                           std::string_view slot_count_text, slot_memory_account* slot_memory = nullptr);

// Reads a slot count: blanks and 0x09..0x0D, one optional '+', a base
// prefix (0x/0X 16, 0b/0B 2, a leading 0 8, else 10), then digits (in bases
// 2, 8 and 10 any decimal digit counts at its decimal value). Answers 0 when
// the digits do not run to the end of the text. A number beyond 64 bits
// answers the u64 maximum, which no table can be allocated for, so such a
// create is refused rather than wrapped to a small count.
std::uint64_t parse_slot_count(std::string_view text);

}  // namespace orin::db::nosql::nosql_db
