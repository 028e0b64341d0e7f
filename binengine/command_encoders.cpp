/*
 * Builds each command record byte by byte into a local string with put_le, then finish hands it to
 * out either as raw bytes or as its hex text. get, set, ins and del go through encode_operation,
 * which writes operation_head and then put_param_list; restore and backup share encode_path; kvs,
 * erase and clear share encode_code_and_vkey; create writes its fixed record itself. Wherever a
 * step can fail, out is cleared before it, so a refusal leaves out empty.
 */
#include "binengine/command_encoders.h"

#include <initializer_list>

#include "binengine/binary_command_format.h"
#include "binengine/hex_text.h"
#include "containers/element_codec.h"

namespace orin::db::nosql {
namespace {

using nosql_db::put_le;

// Hands the built record over, as bytes or as hex text.
void finish(std::string& record, bool hex, std::string& out) { out = hex ? hex_text(record) : std::move(record); }

// code, u64 vkey, u8 cmd_type.
std::string operation_head(command_code code, std::uint64_t vkey, std::uint8_t cmd_type) {
    // Ten bytes in all: the code at 0, the vkey at 1..8 and the operation code at 9, so the body
    // offsets are 8 and 9.
    std::string record;
    put_le(record, static_cast<std::uint8_t>(code), 1);
    put_le(record, vkey, 8);
    put_le(record, cmd_type, 1);
    return record;
}

// Appends the parameters in order, stopping at the first absent one (the
// first always written when first_always), then a zero field unless every
// place was filled. false: a parameter could not be encoded.
bool put_param_list(std::string& record, std::initializer_list<param_text> params, bool first_always) {
    std::size_t written = 0;
    for (const param_text& param : params) {
        // Stops at the first absent parameter, so a present one after an absent one is never
        // written; only first_always lets an empty first text through, which in ins yields a
        // length-0 field ahead of field 2.
        if (!param.is_present() && !(written == 0 && first_always)) break;
        if (!encode_param(param.type, param.text, record)) return false;
        ++written;
    }
    // The closing field is the two bytes 00 00; for example a get with p1 present and p2 absent
    // writes one field, then 00 00, while p1 and p2 both present fill the list and get no closer.
    if (written < params.size()) put_le(record, 0, 2);
    return true;
}

bool encode_operation(command_code code, std::uint8_t cmd_type, std::uint64_t vkey,
                      std::initializer_list<param_text> params, bool first_always, bool hex, std::string& out) {
    std::string record = operation_head(code, vkey, cmd_type);
    // Cleared before the parameters are encoded, so a parameter that fails leaves out empty and
    // the half-built record is dropped.
    out.clear();
    if (!put_param_list(record, params, first_always)) return false;
    finish(record, hex, out);
    return true;
}

bool encode_path(command_code code, std::string_view path, bool hex, std::string& out) {
    out.clear();
    // Checked before anything is built, because the u16 length cannot hold more than 65,535 bytes.
    if (path.size() > max_field_bytes) return false;
    std::string record;
    put_le(record, static_cast<std::uint8_t>(code), 1);
    // For example the path "a/b" gives the record 06 03 00 followed by the three path bytes, with
    // no terminator.
    put_le(record, path.size(), 2);
    record.append(path);
    finish(record, hex, out);
    return true;
}

// A record of the code alone, or the code and a u64.
void encode_code_and_vkey(command_code code, const std::uint64_t* vkey, bool hex, std::string& out) {
    std::string record;
    put_le(record, static_cast<std::uint8_t>(code), 1);
    // A null vkey gives the one-byte record of the code alone (kvs of every container, or clear);
    // otherwise the record is 9 bytes.
    if (vkey != nullptr) put_le(record, *vkey, 8);
    finish(record, hex, out);
}

}  // namespace

bool encode_get(std::uint8_t cmd_type, std::uint64_t vkey, param_text p1, param_text p2, bool hex, std::string& out) {
    return encode_operation(command_code::get, cmd_type, vkey, {p1, p2}, false, hex, out);
}

bool encode_set(std::uint8_t cmd_type, std::uint64_t vkey, param_text p1, param_text p2, param_text p3, bool hex,
                std::string& out) {
    return encode_operation(command_code::set, cmd_type, vkey, {p1, p2, p3}, false, hex, out);
}

void encode_kvs(std::uint64_t vkey, bool all, bool hex, std::string& out) {
    // With all set the record carries no vkey, so its body length is 0 rather than 8 and the
    // handler lists every container.
    encode_code_and_vkey(command_code::kvs, all ? nullptr : &vkey, hex, out);
}

bool encode_ins(std::uint8_t cmd_type, std::uint64_t vkey, param_text p1, param_text p2, bool hex, std::string& out) {
    // first_always is true here only: ins always writes field 1.
    return encode_operation(command_code::ins, cmd_type, vkey, {p1, p2}, true, hex, out);
}

bool encode_del(std::uint8_t cmd_type, std::uint64_t vkey, param_text p1, param_text p2, bool hex, std::string& out) {
    return encode_operation(command_code::del, cmd_type, vkey, {p1, p2}, false, hex, out);
}

void encode_erase(std::uint64_t vkey, bool hex, std::string& out) {
    encode_code_and_vkey(command_code::erase, &vkey, hex, out);
}

bool encode_restore(std::string_view path, bool hex, std::string& out) {
    return encode_path(command_code::restore, path, hex, out);
}

bool encode_backup(std::string_view path, bool hex, std::string& out) {
    return encode_path(command_code::backup, path, hex, out);
}

void encode_clear(bool hex, std::string& out) { encode_code_and_vkey(command_code::clear, nullptr, hex, out); }

void encode_create(std::uint8_t contype, std::uint8_t p1type, std::uint8_t p2type, std::uint64_t maxcount, bool hex,
                   std::string& out) {
    std::string record;
    put_le(record, static_cast<std::uint8_t>(command_code::create), 1);
    put_le(record, contype, 1);
    put_le(record, p1type, 1);
    put_le(record, p2type, 1);
    // The record is 12 bytes, whose 11-byte body matches create_body_bytes.
    put_le(record, maxcount, 8);
    finish(record, hex, out);
}

}  // namespace orin::db::nosql
