// The create dispatch of the binary engine: the codes of a create command
// (or of a container record that restore reads) name one container class,
// and create_container builds it empty and stores it at the vkey at the
// head of the free list.
//
// Rows by contype (codes 0..12; none above):
//   map, multimap, hashmap   by key and value type code (both 0..13): the
//                            class over (K, V)
//   every other kind         by key type code (0..13) alone, value type u08;
//                            the value code is not looked at
//   trie                     every key code builds the one trie class, over
//                            (string, u08)
//   set, multiset            selecting strictly (containers/ranked_set_base.h):
//                            a deletion that erases nothing answers false,
//                            a re-keying changes only a selection of one
//   hashtable, hashmap       maxcount slots over an integer key; over any
//                            other key the refused container (size 0, every
//                            operation but count refused), maxcount unread
// Every other kind ignores maxcount. The rows build through the text
// engine's factories (containers/adt_factory.h).
#pragma once

#include <cstdint>

#include "binengine/bin_database.h"
#include "core/result_set.h"

namespace orin::db::nosql {

// Builds the container the codes name and stores it (bin_database::store_new:
// the answer is the columns "vkey" and "vkey(hex)" with one row).
// false, with the database and `out` unchanged: a contype above 12, a key
// code above 13, a value code above 13 for map, multimap or hashmap, no free
// vkey (checked before anything is built), or a container that cannot be
// had: a hash slot count beyond the key type's range or one whose table
// would take the database's slot tables past their limit
// (bin_database::slot_memory, containers/slot_table.h).
// Memory that cannot be had otherwise throws std::bad_alloc, also with
// nothing stored. requires: the database lock held exclusively.
bool create_container(bin_database& db, result_set& out, std::uint8_t contype, std::uint8_t key_code,
                      std::uint8_t value_code, std::uint64_t maxcount);

}  // namespace orin::db::nosql
