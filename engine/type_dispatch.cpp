/*
 * Routes get, set and ins to the executor for the container's key and value types through
 * with_typed_container. del instead goes to an executor chosen by key type alone, through
 * with_element_type, after a typed-interface check.
 */
#include "engine/type_dispatch.h"

#include "core/element_type_visit.h"
#include "engine/del/exec_del.h"
#include "engine/get/exec_get.h"
#include "engine/ins/exec_ins.h"
#include "engine/set/exec_set.h"
#include "engine/typed_container.h"

namespace orin::db::nosql::nosql_db {

bool get_by_key_type(ab_adt& container, const command_token& op, const command_token& a1,
                     const command_token& a2, result_set& out) {
    return with_typed_container(container, [&](auto& typed) { return exec_get(typed, op, a1, a2, out); });
}

bool set_by_key_type(ab_adt& container, const command_token& op, const command_token& a1,
                     const command_token& a2, const command_token& value, result_set& /*out*/) {
    // The result set goes unused, because exec_set writes no answer column.
    return with_typed_container(container, [&](auto& typed) { return exec_set(typed, op, a1, a2, value); });
}

bool ins_by_types(ab_adt& container, const command_token& op, const command_token& a1,
                  const command_token& a2) {
    // ins receives no result set, so no answer is written here.
    return with_typed_container(container, [&](auto& typed) { return exec_ins(typed, op, a1, a2); });
}

bool del_by_key_type(ab_adt& container, const command_token& op, const command_token& a1,
                     const command_token& a2) {
    // One del body per key type serves every value type; it reaches the
    // container's adt<K, V> through the identity's value type itself.
    if (!has_typed_interface(container.identity.kind)) return false;
    // The key tag's type selects the exec_del instance, and the container is passed on untyped.
    return orin::with_element_type(container.identity.key, [&](auto key_tag) {
        return exec_del<typename decltype(key_tag)::type>(container, op, a1, a2);
    });
}

}  // namespace orin::db::nosql::nosql_db
