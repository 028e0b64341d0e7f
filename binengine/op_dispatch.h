// The operation dispatch of the binary engine: a get, set, ins or del record
// names its container by vkey and its operation by code; the dispatch finds
// the container, checks that its kind offers the operation (the operation's
// kind table, binengine/op_table.h) and runs the typed adapter of the
// container's key and value types (binengine/typed_ops.h).
//
// Each answers false with `out` untouched for: an operation code out of
// range (30 or more; ins 5 or more) or one the command does not offer, a
// vkey that holds no container (1,048,576 or more included), a kind without
// a row for the operation, and the adapter's false (a parameter refused by
// its role, the container's own refusal, a refused hash container).
// Two answers do not come from the adapter: get count answers the
// container's size (a hash kind's slot count, 0 for a refused hash
// container) as one u64 row; get all answers true once the kind offers it,
// also when the listing answered nothing (no column then).
// They keep no state; they take no lock of their own and require the
// database lock held at least shared (the handlers take it), which keeps the
// container alive; each container operation takes the container's lock.
// Allocation failure passes on as std::bad_alloc.
#pragma once

#include <cstdint>

#include "binengine/bin_database.h"
#include "binengine/param_roles.h"
#include "core/result_set.h"

namespace orin::db::nosql {

bool get_dispatch(const bin_database& db, std::uint64_t vkey, std::uint8_t op, const operation_params& params,
                  result_set& out);
bool set_dispatch(const bin_database& db, std::uint64_t vkey, std::uint8_t op, const operation_params& params);
bool del_dispatch(const bin_database& db, std::uint64_t vkey, std::uint8_t op, const operation_params& params);
// op is an ins_cmd_type.
bool ins_dispatch(const bin_database& db, std::uint64_t vkey, std::uint8_t op, const operation_params& params);

}  // namespace orin::db::nosql
