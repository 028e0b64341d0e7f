/*
 * Runs one binary record: run_binary_command picks a handler from command_handlers by byte 0 and
 * hands it the body that follows. Each handler checks its body's length, takes db.lock through a
 * scoped shared or exclusive guard, and calls bin_database, the operation dispatchers or the
 * database file routines. get, set, ins and del share handle_operation, which parses the body
 * before it locks, so a malformed body is refused without touching the lock. A std::bad_alloc
 * thrown from any handler is caught only in run_binary_command.
 */
#include "binengine/command_handlers.h"

#include <new>
#include <string_view>

#include "binengine/bin_database_file.h"
#include "binengine/create/create_table.h"
#include "binengine/op_dispatch.h"
#include "binengine/operation_body.h"
#include "core/le_codec.h"

namespace orin::db::nosql {
namespace {

using orin::platform::scalable_exclusive_guard;
using orin::platform::scalable_shared_guard;

// The body of get, set, ins or del split into vkey, code and parameters,
// then dispatched under the shared lock.
template <typename Dispatch>
bool handle_operation(command_code code, bin_database& db, const std::uint8_t* body, std::uint64_t length,
                      Dispatch&& dispatch) {
    operation_body operation;
    if (!read_operation_body(code, body, length, operation)) return false;
    // The guard lives until the dispatch returns, so the whole operation runs under the shared
    // lock.
    scalable_shared_guard guard(db.lock);
    return dispatch(operation);
}

bool handle_get(bin_database& db, const std::uint8_t* body, std::uint64_t length, result_set& out) {
    return handle_operation(command_code::get, db, body, length, [&](const operation_body& op) {
        return get_dispatch(db, op.vkey, op.cmd_type, op.params, out);
    });
}

bool handle_set(bin_database& db, const std::uint8_t* body, std::uint64_t length, result_set&) {
    return handle_operation(command_code::set, db, body, length, [&](const operation_body& op) {
        return set_dispatch(db, op.vkey, op.cmd_type, op.params);
    });
}

bool handle_ins(bin_database& db, const std::uint8_t* body, std::uint64_t length, result_set&) {
    return handle_operation(command_code::ins, db, body, length, [&](const operation_body& op) {
        return ins_dispatch(db, op.vkey, op.cmd_type, op.params);
    });
}

bool handle_del(bin_database& db, const std::uint8_t* body, std::uint64_t length, result_set&) {
    return handle_operation(command_code::del, db, body, length, [&](const operation_body& op) {
        return del_dispatch(db, op.vkey, op.cmd_type, op.params);
    });
}

bool handle_kvs(bin_database& db, const std::uint8_t* body, std::uint64_t length, result_set& out) {
    scalable_shared_guard guard(db.lock);
    // Exactly 8 bytes names one container; any other length, such as the empty body of a kvs
    // record without a vkey, lists every container.
    if (length == vkey_body_bytes) return db.kvs_one(orin::decode_u64(body), out);
    return db.kvs_all(out);
}

bool handle_erase(bin_database& db, const std::uint8_t* body, std::uint64_t length, result_set& out) {
    // The length is checked before locking, so a malformed erase never waits for the exclusive
    // lock.
    if (length != vkey_body_bytes) return false;
    scalable_exclusive_guard guard(db.lock);
    return db.erase(orin::decode_u64(body), out);
}

// The path of a restore or backup body: u16 n, then n bytes. false: the
// body is shorter than that.
bool read_path(const std::uint8_t* body, std::uint64_t length, std::string_view& path) {
    if (length < 2) return false;
    const std::uint16_t n = orin::decode_u16(body);
    // Safe to subtract because length is at least 2 here; for example a 5-byte body holds n up to
    // 3, and n = 4 is refused.
    if (n > length - 2) return false;
    path = std::string_view(reinterpret_cast<const char*>(body + 2), n);
    return true;
}

bool handle_restore(bin_database& db, const std::uint8_t* body, std::uint64_t length, result_set&) {
    std::string_view path;
    // Short-circuit: restore_database runs only when a path was read, and this handler holds no
    // guard of its own around it.
    return read_path(body, length, path) && restore_database(db, path);
}

bool handle_backup(bin_database& db, const std::uint8_t* body, std::uint64_t length, result_set&) {
    std::string_view path;
    if (!read_path(body, length, path)) return false;
    scalable_shared_guard guard(db.lock);
    // Backup reads the database under the shared lock, so commands that take the shared lock can
    // run alongside it.
    return backup_database(db, path);
}

bool handle_clear(bin_database& db, const std::uint8_t*, std::uint64_t, result_set&) {
    scalable_exclusive_guard guard(db.lock);
    // The body is not read, so any clear record, whatever its length, empties the database.
    db.clear();
    return true;
}

bool handle_create(bin_database& db, const std::uint8_t* body, std::uint64_t length, result_set& out) {
    if (length < create_body_bytes) return false;
    scalable_exclusive_guard guard(db.lock);
    // The length check guarantees body[0..10] is readable: the three code bytes go over as they
    // are, and maxcount is read from offsets 3..10.
    return create_container(db, out, body[0], body[1], body[2], orin::decode_u64(body + 3));
}

}  // namespace

// The order must match command_code, 0 through 9, because run_binary_command indexes this table
// with record[0].
const std::array<command_handler, command_code_count> command_handlers = {
    handle_get, handle_set, handle_kvs, handle_ins, handle_del,
    handle_erase, handle_restore, handle_backup, handle_clear, handle_create,
};

bool run_binary_command(bin_database& db, const std::uint8_t* record, std::uint64_t length, result_set& out) {
    // Rejecting codes of 10 or more here keeps record[0] inside the table.
    if (record == nullptr || length == 0 || record[0] >= command_code_count) return false;
    try {
        // The body starts after the code byte; for example a 9-byte erase record hands its handler
        // an 8-byte body.
        return command_handlers[record[0]](db, record + 1, length - 1, out);
    } catch (const std::bad_alloc&) {
        // The one place where running out of memory becomes a refusal: every
        // change leaves its container as it was when an allocation fails, the
        // guards have released the lock, and a part-built answer is dropped.
        out.destroy();
        return false;
    }
}

}  // namespace orin::db::nosql
