// The typed adapters of the binary engine: where the untyped parameters of
// a get, set, ins or del record meet a container of known key type K and
// value type V. Each function reads the parameters its operation code
// takes, by their roles (binengine/param_roles.h), calls exactly one
// operation of the container's interface (containers/adt.h) and answers
// what it answers; get also writes the answer into `out`:
//   list     (all, eq, ge ... ltgt, first_k ... min_k, range, value_of)
//            one column of K's type (value_of: V's), a row per element, by
//            the kind's list_rule (binengine/op_table.h)
//   single   (first, last, max, min, nth, ptr_at) one row of K's type
//   number   (idx_of, ptr_of, rank, ptr_next, ptr_prev) one u64 row
//   presence (contain, ucontain) one i32 row, 1 or 0
// Columns are unnamed; cells follow core/cell_value.h (numbers in their own
// width, zero above it; a date in bytes 0..3, a time in 4..10). On false
// nothing was written.
// op is a code the caller has checked against the operation table for the
// container's kind; count is answered by the dispatch, not here. A code
// that no kind over (K, V) offers answers false: only map, multimap and
// hashmap have a value type other than u08, so over those pairs only their
// operations are compiled. A parameter refused by its role answers false
// with the container untouched.
// The functions take no lock (each container operation takes the
// container's own); they are instantiated for all 196 pairs in the units
// generated from binengine/typed_ops.cpp.in, one per key type.
// Allocation failure passes on as std::bad_alloc.
#pragma once

#include <cstdint>

#include "binengine/op_table.h"
#include "binengine/param_roles.h"
#include "containers/adt.h"
#include "core/result_set.h"

namespace orin::db::nosql {

template <typename K, typename V>
bool typed_get(nosql_db::adt<K, V>& container, std::uint8_t op, const operation_params& params, list_rule rule,
               orin::result_set& out);

template <typename K, typename V>
bool typed_set(nosql_db::adt<K, V>& container, std::uint8_t op, const operation_params& params);

template <typename K, typename V>
bool typed_del(nosql_db::adt<K, V>& container, std::uint8_t op, const operation_params& params);

// op is an ins_cmd_type.
template <typename K, typename V>
bool typed_ins(nosql_db::adt<K, V>& container, std::uint8_t op, const operation_params& params);

}  // namespace orin::db::nosql
