// The body of exec_ins (declared in engine/ins/exec_ins.h). Included only by
// the per-key-type units generated from engine/ins/exec_ins.cpp.in.
// Every form reads its tokens into locals first and calls its slot last;
// string temporaries are locals and are freed on every way out.
#pragma once

#include <cstdint>

#include "engine/ins/exec_ins.h"
#include "engine/typed_args.h"

namespace orin::db::nosql::nosql_db {

namespace ins_detail {

template <typename K, typename V>
bool insert_plain(adt<K, V>& c, const command_token& a1, const command_token& a2) {
    K key{};
    // A value-initialised V is the default mapped value of every type.
    V mapped{};
    if (a1.length == 0) {
        if (!parse_typed_token(a2, key)) return false;
        return c.ins_plain(key, mapped);
    }
    if (!parse_typed_token(a1, key)) return false;
    if (!parse_typed_token(a2, mapped)) return false;
    return c.ins_plain(key, mapped);
}

template <typename K, typename V>
bool insert_nth(adt<K, V>& c, const command_token& a1, const command_token& a2) {
    K element{};
    if (!parse_typed_token(a2, element)) return false;
    std::uint64_t position = 0;
    if (!parse_typed_token(a1, position)) return false;
    return c.ins_nth(position, element);
}

template <typename K, typename V>
bool insert_at_end(adt<K, V>& c, bool (adt<K, V>::*slot)(const K&), const command_token& a2) {
    K element{};
    if (!parse_typed_token(a2, element)) return false;
    return (c.*slot)(element);
}

template <typename K, typename V>
bool insert_at_handle(adt<K, V>& c, const command_token& a1, const command_token& a2) {
    std::uint64_t handle = 0;
    if (!parse_typed_token(a1, handle)) return false;
    K element{};
    if (!parse_typed_token(a2, element)) return false;
    return c.ins_val(handle, element);
}

template <typename K, typename V>
bool run(adt<K, V>& c, const command_token& op, const command_token& a1, const command_token& a2) {
    if (op.length == 0) return insert_plain(c, a1, a2);
    switch (op.text[0]) {
        case 'n': return insert_nth(c, a1, a2);
        case 'f': return insert_at_end(c, &adt<K, V>::ins_first, a2);
        case 'l': return insert_at_end(c, &adt<K, V>::ins_last, a2);
        case 'v': return insert_at_handle(c, a1, a2);
        default: return false;
    }
}

}  // namespace ins_detail

template <typename K, typename V>
bool exec_ins(adt<K, V>& container, const command_token& op, const command_token& a1,
              const command_token& a2) {
    return ins_detail::run(container, op, a1, a2);
}

}  // namespace orin::db::nosql::nosql_db
