#include "engine/type_dispatch.h"

#include "containers/adt.h"
#include "core/element_type_visit.h"
#include "core/type_desc.h"
#include "engine/del/exec_del.h"
#include "engine/get/exec_get.h"
#include "engine/ins/exec_ins.h"
#include "engine/set/exec_set.h"

namespace orin::db::nosql::nosql_db {

namespace {

// Answers f(type_tag<T>{}) for the C++ type T that `desc` names, or false
// for a descriptor that names no element type (none reaches here: only the
// factories make containers, and they record the 14 descriptors).
template <typename F>
bool with_type_of(orin::type_desc desc, F&& f) {
    orin::element_type type{};
    if (!orin::element_type_of(desc, type)) return false;
    return orin::with_element_type(type, f);
}

// Calls run(adt<K, V>&) with the container seen as the adt of the pair its
// two descriptors name. The factories build every container as a class
// derived from exactly that adt<K, V>, so the cast is the container's own type.
template <typename Run>
bool with_typed_container(ab_adt& container, Run&& run) {
    return with_type_of(container.key_desc, [&](auto key_tag) {
        return with_type_of(container.value_desc, [&](auto value_tag) {
            using K = typename decltype(key_tag)::type;
            using V = typename decltype(value_tag)::type;
            return run(static_cast<adt<K, V>&>(container));
        });
    });
}

}  // namespace

bool get_by_key_type(ab_adt& container, const command_token& op, const command_token& a1,
                     const command_token& a2, result_set& out) {
    return with_typed_container(container, [&](auto& typed) { return exec_get(typed, op, a1, a2, out); });
}

bool set_by_key_type(ab_adt& container, const command_token& op, const command_token& a1,
                     const command_token& a2, const command_token& value, result_set& /*out*/) {
    return with_typed_container(container, [&](auto& typed) { return exec_set(typed, op, a1, a2, value); });
}

bool ins_by_types(ab_adt& container, const command_token& op, const command_token& a1,
                  const command_token& a2) {
    return with_typed_container(container, [&](auto& typed) { return exec_ins(typed, op, a1, a2); });
}

bool del_by_key_type(ab_adt& container, const command_token& op, const command_token& a1,
                     const command_token& a2) {
    // One del body per key type serves every value type; it reaches the
    // container's adt<K, V> through the value descriptor itself.
    return with_type_of(container.key_desc, [&](auto key_tag) {
        return exec_del<typename decltype(key_tag)::type>(container, op, a1, a2);
    });
}

}  // namespace orin::db::nosql::nosql_db
