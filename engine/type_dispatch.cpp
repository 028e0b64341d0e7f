#include "engine/type_dispatch.h"

#include <cstdint>

#include "containers/adt.h"
#include "core/date_time.h"
#include "core/type_desc.h"
#include "core/xstring.h"
#include "engine/del/exec_del.h"
#include "engine/get/exec_get.h"
#include "engine/ins/exec_ins.h"
#include "engine/set/exec_set.h"

namespace orin::db::nosql::nosql_db {

namespace {

template <typename T>
struct type_tag {
    using type = T;
};

// Answers f(type_tag<T>{}) for the C++ type T that `desc` names, or false
// for a descriptor that names no element type (none reaches here: only the
// factories make containers, and they record the 14 descriptors).
template <typename F>
bool with_type_of(orin::type_desc desc, F&& f) {
    orin::element_type type{};
    if (!orin::element_type_of(desc, type)) return false;
    switch (type) {
        case orin::element_type::i08: return f(type_tag<std::int8_t>{});
        case orin::element_type::i16: return f(type_tag<std::int16_t>{});
        case orin::element_type::i32: return f(type_tag<std::int32_t>{});
        case orin::element_type::i64: return f(type_tag<std::int64_t>{});
        case orin::element_type::u08: return f(type_tag<std::uint8_t>{});
        case orin::element_type::u16: return f(type_tag<std::uint16_t>{});
        case orin::element_type::u32: return f(type_tag<std::uint32_t>{});
        case orin::element_type::u64: return f(type_tag<std::uint64_t>{});
        case orin::element_type::float32: return f(type_tag<float>{});
        case orin::element_type::float64: return f(type_tag<double>{});
        case orin::element_type::string: return f(type_tag<orin::xstr>{});
        case orin::element_type::date: return f(type_tag<orin::date>{});
        case orin::element_type::time: return f(type_tag<orin::time>{});
        case orin::element_type::datetime: return f(type_tag<orin::date_time>{});
    }
    return false;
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
