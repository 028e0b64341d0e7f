/*
 * Routes the get, set, del and ins operation families to a container. target finds the container
 * at vkey and checks that the operation's row offers that container's kind. with_typed_container
 * then calls the typed handler for the container's concrete type. An op past the table, an empty
 * vkey or a kind the row does not offer answers false before any typed code runs. get also answers
 * count itself.
 */
#include "binengine/op_dispatch.h"

#include <array>

#include "binengine/code_tables.h"
#include "binengine/op_table.h"
#include "binengine/typed_ops.h"
#include "engine/get/get_columns.h"
#include "engine/typed_container.h"

namespace orin::db::nosql {
namespace {

using nosql_db::with_typed_container;

// The container at vkey when the operation's kind table has a row for its
// kind, else null; `row` is then the operation's entry.
template <std::size_t N>
ab_adt* target(const bin_database& db, std::uint64_t vkey, std::uint8_t op, const std::array<operation_row, N>& table,
               operation_row& row) {
    // op indexes the table, so any op at or past N is refused before the lookup.
    if (op >= N) return nullptr;
    ab_adt* container = db.container_at(vkey);
    if (container == nullptr) return nullptr;
    // row is written only after a container is found. When null is answered, the caller's row is
    // left untouched and must not be read.
    row = table[op];
    return row.offers(contype_of(container->identity.kind)) ? container : nullptr;
}

}  // namespace

bool get_dispatch(const bin_database& db, std::uint64_t vkey, std::uint8_t op, const operation_params& params,
                  result_set& out) {
    operation_row row;
    ab_adt* container = target(db, vkey, op, get_op_table, row);
    if (container == nullptr) return false;
    if (op == static_cast<std::uint8_t>(cmd_type::count)) {
        // count needs no typed dispatch: size() answers it directly for every kind the row offers.
        nosql_db::put_u64_answer(container->size(), out);
        return true;
    }
    // The list rule is chosen by the container's kind, so the same op can answer differently over
    // different kinds.
    const list_rule rule = row.rule(contype_of(container->identity.kind));
    const bool answered = with_typed_container(
        *container, [&](auto& typed) { return typed_get(typed, op, params, rule, out); });
    // An all query counts as answered whatever typed_get returns; every other op answers
    // typed_get's result.
    return answered || op == static_cast<std::uint8_t>(cmd_type::all);
}

bool set_dispatch(const bin_database& db, std::uint64_t vkey, std::uint8_t op, const operation_params& params) {
    operation_row row;
    ab_adt* container = target(db, vkey, op, set_op_table, row);
    // The && short-circuits, so no typed handler runs when target refused the container.
    return container != nullptr &&
           with_typed_container(*container, [&](auto& typed) { return typed_set(typed, op, params); });
}

bool del_dispatch(const bin_database& db, std::uint64_t vkey, std::uint8_t op, const operation_params& params) {
    operation_row row;
    ab_adt* container = target(db, vkey, op, del_op_table, row);
    return container != nullptr &&
           with_typed_container(*container, [&](auto& typed) { return typed_del(typed, op, params); });
}

bool ins_dispatch(const bin_database& db, std::uint64_t vkey, std::uint8_t op, const operation_params& params) {
    operation_row row;
    ab_adt* container = target(db, vkey, op, ins_op_table, row);
    return container != nullptr &&
           with_typed_container(*container, [&](auto& typed) { return typed_ins(typed, op, params); });
}

}  // namespace orin::db::nosql
